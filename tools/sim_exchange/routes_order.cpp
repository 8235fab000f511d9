/*
 * Connects HTTP and stream clients to one OrderEngine, which places and cancels orders, quotes
 * oracle prices and supplies book partials. The trading handlers check sign-in first, then the
 * account, then any body, and only then call the engine, whose status and JSON become the
 * response. Subscriptions take another path: the stream asks for partials by topic and token, and
 * the answer comes from the engine or from the subscriber's own account. The control routes skip
 * the sign-in and account checks and fall back to defaults when the body is unusable.
 */
#include "accounts.h"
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

// Asks only whether a bearer token that is not blank was sent. Which account it belongs to is
// settled afterwards by refusedTrader.
bool signedIn(const Request& request)
{
    return !request.bearerToken().trimmed().isEmpty();
}

// The error_code overload reports bad JSON instead of throwing. An empty body, broken JSON, or
// valid JSON such as [1] all give nullopt; placing an order turns that into a 400, while the
// control routes go on with an empty object.
std::optional<json::object> bodyObject(const Request& request)
{
    boost::system::error_code ec;
    json::value v =
        json::parse(std::string_view(request.body.constData(), static_cast<size_t>(request.body.size())), ec);
    if (ec || !v.is_object())
        return std::nullopt;
    return v.as_object();
}

// Trading moves the demo account's balances only: the second account is refused rather than let touch them.
std::optional<Response> refusedTrader(const Request& request)
{
    // An empty result means the request may go on; otherwise the caller returns the refusal it
    // holds.
    if (accounts::of(request) == accounts::Demo)
        return std::nullopt;
    return Response::json(403, R"({"message":"Trading is not available for this account"})");
}

// What a subscribe gets: the market from the engine; the account's own topics from its own account.
QStringList partials(const OrderEngine& engine, const QStringList& args, const QString& token)
{
    const bool signedIn = !token.isEmpty();
    const accounts::Id account = accounts::ofToken(token);
    QStringList out;
    // Topics are handled one at a time, so the partials come out in the order of the subscription.
    for (const QString& arg : args) {
        // The demo account's wallet takes this branch too, with the engine's wallet data passed to
        // accounts::balances. Without a token the topic falls through to the engine, which is told
        // that nobody is signed in.
        if (signedIn && arg == QLatin1String("wallet")) {
            out << QString::fromStdString(
                json::serialize(json::object{{"topic", "wallet"},
                                             {"action", "partial"},
                                             {"user_id", account + 1},
                                             {"data", accounts::balances(account, engine.walletData())},
                                             {"time", QDateTime::currentSecsSinceEpoch()}}));
        } else if (signedIn && account != accounts::Demo && arg == QLatin1String("order")) {
            // The engine's orders belong to the demo account, so another account gets an empty
            // list here instead of seeing them.
            out << QString::fromStdString(json::serialize(json::object{{"topic", "order"},
                                                                       {"action", "partial"},
                                                                       {"user_id", account + 1},
                                                                       {"data", json::array{}},
                                                                       {"time", QDateTime::currentSecsSinceEpoch()}}));
        } else {
            out << engine.partialsFor({arg}, signedIn);
        }
    }
    return out;
}

// Reads whole numbers only: 10 gives 10, while 10.0, "10" and an absent key give 0.
int intOf(const json::object& o, const char* key)
{
    const auto* v = o.if_contains(key);
    return v && v->is_int64() ? static_cast<int>(v->as_int64()) : 0;
}

} // namespace

// Orders of the demo account, cancels and the price oracle (quote executions are quick trade's).
void registerOrderRoutes(Server& server)
{
    // The quick-trade execute handler finds this engine among the server's children, so it has to
    // stay a child of the server; otherwise that handler answers 503.
    auto* engine = new OrderEngine(server.stream(), &server);
    // The engine's orders and balances are the demo account's, so the predicate accepts only
    // tokens that map to it.
    engine->setOwnerAudience([](const QString& token) { return accounts::ofToken(token) == accounts::Demo; });
    server.stream()->setPartialSource(
        [engine](const QStringList& args, const QString& token) { return partials(*engine, args, token); });
    server.route("POST", "/api/v2/order", [engine](const Request& request) {
        if (!signedIn(request))
            return unauthorised();
        // The account is checked before the body is parsed: another account sending broken JSON
        // gets 403, not 400.
        if (auto refused = refusedTrader(request))
            return *refused;
        const auto body = bodyObject(request);
        if (!body)
            return Response::json(400, R"({"message":"Invalid body"})");
        return answer(engine->place(*body));
    });
    server.route("DELETE", "/api/v2/order/all", [engine](const Request& request) {
        if (!signedIn(request))
            return unauthorised();
        if (auto refused = refusedTrader(request))
            return *refused;
        // An absent symbol reaches the engine as an empty string.
        return answer(engine->cancelAll(request.query.queryItemValue(QStringLiteral("symbol"), QUrl::FullyDecoded)));
    });
    server.route("DELETE", "/api/v2/order", [engine](const Request& request) {
        if (!signedIn(request))
            return unauthorised();
        if (auto refused = refusedTrader(request))
            return *refused;
        return answer(engine->cancel(request.query.queryItemValue(QStringLiteral("order_id"), QUrl::FullyDecoded)));
    });
    server.route("GET", "/api/v2/oracle/prices", [engine](const Request& request) {
        return answer(engine->prices(request.query.queryItemValue(QStringLiteral("assets"), QUrl::FullyDecoded),
                                     request.query.queryItemValue(QStringLiteral("quote"), QUrl::FullyDecoded)));
    });

    // Benchmarks and demos: a steady stream of book partials, and the current book on demand.
    server.route("POST", "/__control/orderbook/rate", [engine](const Request& request) {
        // A missing or broken body is not an error here: it selects btc-usdt with all three
        // numbers at 0.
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
        // The partial is serialised once, so the caller receives the same text that goes to the
        // stream and can compare the two.
        const QByteArray text = QByteArray::fromStdString(json::serialize(engine->bookPartial(code)));
        stream->push(QString::fromUtf8(text));
        return Response::json(200, text);
    });
}

} // namespace sim
