// The stream's side door for tests (per-connection records, timed refusals) and the IP-lookup service that the
// connection check asks for the caller's public address and country.
#include "routes.h"
#include "sim_server.h"
#include "stream_hub.h"

#include <boost/json.hpp>

#include <memory>

namespace json = boost::json;

namespace sim {

namespace {

// Text that doesn't parse, or parses to something other than an object, gives an empty object, so
// a control call with an empty body runs on its defaults rather than being refused.
json::object parseObject(const QByteArray& body)
{
    boost::system::error_code ec;
    json::value v = json::parse(std::string_view(body.constData(), static_cast<size_t>(body.size())), ec);
    if (ec || !v.is_object())
        return {};
    return v.as_object();
}

// Takes whole numbers only: with a fallback of 1000, {"ms":250} gives 250, while {"ms":2.5} and
// {"ms":"250"} both give 1000.
std::int64_t num(const json::object& o, const char* key, std::int64_t fallback)
{
    const auto* v = o.if_contains(key);
    if (v && v->is_int64())
        return v->as_int64();
    return fallback;
}

Response jsonResponse(int status, const json::value& v)
{
    return Response::json(status, QByteArray::fromStdString(json::serialize(v)));
}

} // namespace

void registerStreamRoutes(Server& server)
{
    // Fetched once, at registration: the hub must exist by now and outlive the handlers that hold
    // this pointer.
    StreamHub* stream = server.stream();
    server.route("POST", "/__control/stream/refuse_for", [stream](const Request& req) {
        const json::object o = parseObject(req.body);
        stream->refuseFor(static_cast<int>(num(o, "ms", 1000)), static_cast<int>(num(o, "status", 503)));
        return Response::json(200, R"({"ok":true})");
    });
    server.route("POST", "/__control/stream/partials", [stream](const Request& req) {
        const json::object o = parseObject(req.body);
        const auto* on = o.if_contains("on");
        // Only a literal false turns partials off; a missing "on", or one of another type such as
        // 0, turns them on.
        stream->setPartialsEnabled(!on || !on->is_bool() || on->as_bool());
        return Response::json(200, R"({"ok":true})");
    });
    server.route("GET", "/__control/stream/connections", [stream](const Request&) {
        json::array list;
        for (const StreamHub::Connection& c : stream->connections()) {
            json::array frames;
            for (const QString& f : c.frames)
                frames.emplace_back(f.toStdString());
            list.push_back(json::object{
                {"id", c.id}, {"query", c.query.toStdString()}, {"open", c.open}, {"frames", std::move(frames)}});
        }
        return jsonResponse(200, json::object{{"connections", std::move(list)}});
    });

    // The lookup answers whatever was last set; a status other than 200 fails the lookup.
    struct Lookup
    {
        int status = 200;
        json::value body = json::object{{"ip", "203.0.113.7"}, {"country", "DE"}};
    };
    // Shared by the two handlers below, so what the POST stores is what the GET answers; their
    // copies keep it alive after this function returns.
    auto lookup = std::make_shared<Lookup>();
    server.route("POST", "/__control/ipinfo", [lookup](const Request& req) {
        const json::object o = parseObject(req.body);
        // The status goes back to 200 whenever a call leaves it out, while the body stays:
        // {"status":500} followed by {"body":{}} answers 200 again.
        lookup->status = static_cast<int>(num(o, "status", 200));
        if (const auto* body = o.if_contains("body"))
            lookup->body = *body;
        return Response::json(200, R"({"ok":true})");
    });
    server.route("GET", "/ipinfo", [lookup](const Request&) { return jsonResponse(lookup->status, lookup->body); });
}

} // namespace sim
