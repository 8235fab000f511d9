#include "demo_data.h"
#include "routes.h"
#include "sim_server.h"

#include <boost/json.hpp>

namespace sim {

namespace {

Response jsonAnswer(const boost::json::object& body)
{
    return Response::json(200, QByteArray::fromStdString(boost::json::serialize(body)));
}

} // namespace

// The public catalogue: coins and pairs, tickers and tiers. None of them needs a token.
void registerCatalogueRoutes(Server& server)
{
    server.route("GET", "/api/v2/constants", [](const Request&) { return jsonAnswer(demo::constants()); });
    server.route("GET", "/api/v2/ticker/all", [](const Request&) { return jsonAnswer(demo::tickers()); });
    server.route("GET", "/api/v2/tiers", [](const Request&) { return jsonAnswer(demo::tiers()); });
}

} // namespace sim
