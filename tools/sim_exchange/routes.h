/*
 * Declares one registration function for each area of the simulated exchange and gathers them in
 * registerAllRoutes, which runs them one after another on the same Server. Each function adds its
 * own handlers to that server, and the order of the calls is part of the contract. A new area
 * needs both a declaration here and a call in registerAllRoutes; with the declaration alone the
 * program still builds, but its paths are not registered by this function.
 */
#pragma once

namespace sim {

// The functions take Server by reference, so this forward declaration is enough and the header
// needs no other include.
class Server;

// Each area of the exchange registers its own routes.
void registerControlRoutes(Server& server);
void registerHealthRoutes(Server& server);
void registerStaticRoutes(Server& server);
void registerSentryRoutes(Server& server);
void registerCatalogueRoutes(Server& server);
void registerUserRoutes(Server& server);
void registerAuthRoutes(Server& server);
void registerKitRoutes(Server& server);
void registerPluginRoutes(Server& server);
void registerOrderRoutes(Server& server);
void registerSecurityRoutes(Server& server);
void registerStreamRoutes(Server& server);
void registerUserSettingsRoutes(Server& server);
void registerReferralRoutes(Server& server);
void registerQuickTradeRoutes(Server& server);
void registerChartRoutes(Server& server);
void registerWalletRoutes(Server& server);
void registerAddressBookRoutes(Server& server);
void registerHistoryRoutes(Server& server);
void registerSummaryRoutes(Server& server);
void registerDustRoutes(Server& server);
void registerCardRoutes(Server& server);
void registerVerificationRoutes(Server& server);
struct Request;
struct Response;
// The identity plug-in's record, answered by GET /plugins?name=mati.
Response matiPluginResponse(const Request& req);

// Being inline, the body may be included by several source files without a duplicate definition at
// link time.
inline void registerAllRoutes(Server& server)
{
    registerControlRoutes(server);
    registerHealthRoutes(server);
    registerStaticRoutes(server);
    registerSentryRoutes(server);
    registerCatalogueRoutes(server);
    registerUserRoutes(server);
    registerAuthRoutes(server);
    registerKitRoutes(server);
    registerPluginRoutes(server);
    registerQuickTradeRoutes(server); // before the order routes: it owns quote execution
    registerOrderRoutes(server);
    registerSecurityRoutes(server);
    registerStreamRoutes(server);
    registerUserSettingsRoutes(server);
    registerReferralRoutes(server);
    registerChartRoutes(server);
    registerWalletRoutes(server);
    registerAddressBookRoutes(server);
    registerSummaryRoutes(server);
    registerHistoryRoutes(server);
    registerDustRoutes(server);
    registerCardRoutes(server);
    registerVerificationRoutes(server);
}

} // namespace sim
