#include "accounts.h"
#include "routes.h"
#include "sim_server.h"

#include <boost/json.hpp>

#include <string>

namespace sim {

// The signed-in user: the account of the token, with what it saved since the server started. Any non-empty bearer
// token is accepted; one this server did not issue reads the demo account.
void registerUserRoutes(Server& server)
{
    server.route("GET", "/api/v2/user", [](const Request& request) {
        if (request.bearerToken().trimmed().isEmpty())
            return Response::json(401, R"({"message":"no auth token sent"})");
        const boost::json::object user = accounts::user(accounts::of(request));
        return Response::json(200, QByteArray::fromStdString(boost::json::serialize(user)));
    });
    // The invite figures: how many signed up with the demo account's code, and who; nobody used the second's yet.
    server.route("GET", "/api/v2/user/affiliation", [](const Request& request) {
        if (request.bearerToken().trimmed().isEmpty())
            return Response::json(401, R"({"message":"no auth token sent"})");
        if (accounts::of(request) != accounts::Demo)
            return Response::json(200, R"({"count":0,"data":[]})");
        boost::json::array data;
        const char* emails[] = {"ana.m***@mail.test", "k.ob***@mail.test", "li.w***@mail.test"};
        int id = 41;
        for (const char* email : emails) {
            data.push_back(boost::json::object{{"code", "DEMO7QX"},
                                               {"created_at", "2024-03-0" + std::to_string(id - 40) + "T10:15:00.000Z"},
                                               {"user", boost::json::object{{"id", id}, {"email", email}}}});
            ++id;
        }
        const boost::json::object body{{"count", 3}, {"data", std::move(data)}};
        return Response::json(200, QByteArray::fromStdString(boost::json::serialize(body)));
    });
}

} // namespace sim
