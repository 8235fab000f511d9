#pragma once

namespace sim {

class Server;

// Each area of the exchange registers its own routes.
void registerControlRoutes(Server& server);
void registerHealthRoutes(Server& server);

inline void registerAllRoutes(Server& server)
{
    registerControlRoutes(server);
    registerHealthRoutes(server);
}

} // namespace sim
