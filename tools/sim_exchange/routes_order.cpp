#include "order_engine.h"
#include "routes.h"
#include "sim_server.h"
#include "stream_hub.h"

#include <QDateTime>
#include <QHash>

#include <boost/json.hpp>

#include <memory>

namespace json = boost::json;

namespace sim {

namespace {

Response answer(const OrderEngine::Answer& a)
{
    return Response::json(a.status, QByteArray::fromStdString(json::serialize(a.body)));
}

Response unauthorised()
{
    return Response::json(401, R"({"message":"no auth token sent"})");
}

bool signedIn(const Request& request)
{
    return !request.bearerToken().trimmed().isEmpty();
}

std::optional<json::object> bodyObject(const Request& request)
{
    boost::system::error_code ec;
    json::value v =
        json::parse(std::string_view(request.body.constData(), static_cast<size_t>(request.body.size())), ec);
    if (ec || !v.is_object())
        return std::nullopt;
    return v.as_object();
}

int intOf(const json::object& o, const char* key)
{
    const auto* v = o.if_contains(key);
    return v && v->is_int64() ? static_cast<int>(v->as_int64()) : 0;
}

} // namespace

// Orders of the demo account, cancels and the price oracle (quote executions are quick trade's).
void registerOrderRoutes(Server& server)
{
    auto* engine = new OrderEngine(server.stream(), &server);
    server.stream()->setPartialSource(
        [engine](const QStringList& args, bool signedIn) { return engine->partialsFor(args, signedIn); });
    server.route("POST", "/api/v2/order", [engine](const Request& request) {
        if (!signedIn(request))
            return unauthorised();
        const auto body = bodyObject(request);
        if (!body)
            return Response::json(400, R"({"message":"Invalid body"})");
        return answer(engine->place(*body));
    });
    server.route("DELETE", "/api/v2/order/all", [engine](const Request& request) {
        if (!signedIn(request))
            return unauthorised();
        return answer(engine->cancelAll(request.query.queryItemValue(QStringLiteral("symbol"), QUrl::FullyDecoded)));
    });
    server.route("DELETE", "/api/v2/order", [engine](const Request& request) {
        if (!signedIn(request))
            return unauthorised();
        return answer(engine->cancel(request.query.queryItemValue(QStringLiteral("order_id"), QUrl::FullyDecoded)));
    });
    server.route("GET", "/api/v2/oracle/prices", [engine](const Request& request) {
        return answer(engine->prices(request.query.queryItemValue(QStringLiteral("assets"), QUrl::FullyDecoded),
                                     request.query.queryItemValue(QStringLiteral("quote"), QUrl::FullyDecoded)));
    });

    // Benchmarks and demos: a steady stream of book partials, and the current book on demand.
    server.route("POST", "/__control/orderbook/rate", [engine](const Request& request) {
        const json::object o = bodyObject(request).value_or(json::object{});
        const auto* symbol = o.if_contains("symbol");
        engine->setPushRate(symbol && symbol->is_string() ? QString::fromStdString(std::string(symbol->as_string()))
                                                          : QStringLiteral("btc-usdt"),
                            intOf(o, "per_second"), intOf(o, "levels"), intOf(o, "trades_per_second"));
        return Response::json(200, R"({"ok":true})");
    });
    StreamHub* stream = server.stream();
    server.route("POST", "/__control/orderbook/push", [engine, stream](const Request& request) {
        const json::object o = bodyObject(request).value_or(json::object{});
        const auto* symbol = o.if_contains("symbol");
        const QString code = symbol && symbol->is_string() ? QString::fromStdString(std::string(symbol->as_string()))
                                                           : QStringLiteral("btc-usdt");
        const QByteArray text = QByteArray::fromStdString(json::serialize(engine->bookPartial(code)));
        stream->push(QString::fromUtf8(text));
        return Response::json(200, text);
    });
}

} // namespace sim
