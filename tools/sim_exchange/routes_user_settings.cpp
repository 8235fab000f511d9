#include "demo_data.h"
#include "routes.h"
#include "sim_server.h"

#include <boost/json.hpp>

#include <memory>

namespace sim {

namespace {

namespace json = boost::json;

// The groups the exchange keeps of the user's settings; anything else in a body is ignored.
constexpr const char* kGroups[] = {"chat", "risk", "audio", "language", "interface", "notification"};

} // namespace

// The user's settings: read, and replaced group by group; the answer of an update is the whole user.
void registerUserSettingsRoutes(Server& server)
{
    auto settings = std::make_shared<json::object>(demo::user().at("settings").as_object());
    server.route("GET", "/api/v2/user/settings", [settings](const Request& request) {
        if (request.bearerToken().trimmed().isEmpty())
            return Response::json(401, R"({"message":"no auth token sent"})");
        return Response::json(200, QByteArray::fromStdString(json::serialize(*settings)));
    });
    server.route("PUT", "/api/v2/user/settings", [settings](const Request& request) {
        if (request.bearerToken().trimmed().isEmpty())
            return Response::json(401, R"({"message":"no auth token sent"})");
        boost::system::error_code ec;
        const json::value body = json::parse(request.body.toStdString(), ec);
        if (ec || !body.is_object())
            return Response::json(400, R"({"message":"Invalid settings"})");
        const json::value* language = body.as_object().if_contains("language");
        if (language && !language->is_string())
            return Response::json(400, R"({"message":"Invalid language"})");
        for (const char* group : kGroups) {
            if (const json::value* value = body.as_object().if_contains(group); value && !value->is_null())
                (*settings)[group] = *value;
        }
        json::object user = demo::user();
        user["settings"] = *settings;
        return Response::json(200, QByteArray::fromStdString(json::serialize(user)));
    });
}

} // namespace sim
