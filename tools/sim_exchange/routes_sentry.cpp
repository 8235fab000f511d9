// The error-tracking service's event store: accepts events the way the service does, so the client's
// reporter can be checked end to end. Tests read the last event through /__control/last.
#include "routes.h"
#include "sim_server.h"

#include <boost/json.hpp>

namespace json = boost::json;

namespace sim {

void registerSentryRoutes(Server& server)
{
    server.route("POST", "/api/:project/store", [](const Request& req) {
        const QByteArray auth = req.header("x-sentry-auth");
        if (!auth.startsWith("Sentry ") || !auth.contains("sentry_key=") || !auth.contains("sentry_version=7"))
            return Response::json(403, R"({"detail":"missing authentication header"})");
        boost::system::error_code ec;
        const json::value v =
            json::parse(std::string_view(req.body.constData(), static_cast<size_t>(req.body.size())), ec);
        if (ec || !v.is_object())
            return Response::json(400, R"({"detail":"invalid event"})");
        const auto* id = v.as_object().if_contains("event_id");
        if (!id || !id->is_string())
            return Response::json(400, R"({"detail":"missing event_id"})");
        json::object out{{"id", id->as_string()}};
        return Response::json(200, QByteArray::fromStdString(json::serialize(out)));
    });
}

} // namespace sim
