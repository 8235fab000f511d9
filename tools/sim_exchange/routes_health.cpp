/*
 * Answers the health check with one fixed JSON text, whatever state the simulator is in.
 */
#include "routes.h"
#include "sim_server.h"

namespace sim {

void registerHealthRoutes(Server& server)
{
    server.route("GET", "/api/v2/health", [](const Request&) {
        return Response::json(
            200, R"({"name":"Mirvex Simulated Exchange","version":"2.0.0","host":"127.0.0.1","status":true})");
    });
}

} // namespace sim
