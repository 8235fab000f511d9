#include "demo_data.h"
#include "routes.h"
#include "sim_server.h"

#include <boost/json.hpp>

namespace sim {

// The signed-in user. Any non-empty bearer token is accepted for now; the sign-in routes decide which tokens exist.
void registerUserRoutes(Server& server)
{
    server.route("GET", "/api/v2/user", [](const Request& request) {
        if (request.bearerToken().trimmed().isEmpty())
            return Response::json(401, R"({"message":"no auth token sent"})");
        return Response::json(200, QByteArray::fromStdString(boost::json::serialize(demo::user())));
    });
}

} // namespace sim
