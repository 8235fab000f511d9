// Quick trade: priced quotes that expire, their execution by token, and the mini charts.
#include "accounts.h"
#include "demo_data.h"
#include "order_engine.h"
#include "routes.h"
#include "sim_server.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <boost/json.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

namespace json = boost::json;

namespace sim {

namespace {

// Quotes handed out, by token: what each one said and the instant it runs out (invalid once executed).
struct QuoteBook
{
    // The quote is kept with the figures the client saw, so execution does not price it again.
    struct Entry
    {
        OrderEngine::Quote quote;
        QDateTime expiry;
    };
    // Executed and expired entries stay in the hash, which lets a repeated token be told apart
    // from an unknown one.
    QHash<QString, Entry> quotes;
    int minted = 0;
    // Knobs: how far ahead a quote's "expiry" lies (none: the answer carries no expiry), and how long each quote
    // answer waits.
    std::optional<qint64> expiryMs = 30000;
    // Zero means no wait. The wait itself is done by a script queued on the server for the quote
    // path.
    int delayMs = 0;

    // Tokens count up from "quote-1" and are not reused. With validMs at 0 or below the quote has
    // already run out by the time it can be executed.
    QString mint(const OrderEngine::Quote& quote, qint64 validMs)
    {
        const QString token = QStringLiteral("quote-%1").arg(++minted);
        quotes.insert(token, Entry{quote, QDateTime::currentDateTimeUtc().addMSecs(validMs)});
        return token;
    }
};

// Gives nullopt for an empty body, broken JSON or JSON that is not an object, without throwing.
// Execution answers that with a 400; the control routes carry on with an empty object.
std::optional<json::object> bodyObject(const Request& request)
{
    boost::system::error_code ec;
    json::value v =
        json::parse(std::string_view(request.body.constData(), static_cast<size_t>(request.body.size())), ec);
    if (ec || !v.is_object())
        return std::nullopt;
    return v.as_object();
}

// An absent parameter and an empty one both come back as an empty string; callers that must tell
// them apart use hasQueryItem.
QString queryText(const Request& request, const char* key)
{
    return request.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// The pair has to be in lower case, as usdtValue builds it. A close may be stored as an integer or
// a floating-point number; its sign is not checked here, so callers that divide by it have to do
// that.
std::optional<double> closeOf(const std::string& pair)
{
    const auto* t = demo::tickers().if_contains(pair);
    if (!t || !t->is_object())
        return std::nullopt;
    const auto* c = t->as_object().if_contains("close");
    if (!c || !c->is_number())
        return std::nullopt;
    return c->to_number<double>();
}

// A coin's value in USDT from the demo tickers; none when no market prices it.
std::optional<double> usdtValue(const QString& code)
{
    const std::string c = code.toLower().toStdString();
    if (c == "usdt")
        return 1.0;
    // The direct market goes first, since its close is already the value in USDT.
    if (const auto close = closeOf(c + "-usdt"))
        return close;
    // The reverse market states how many coins one USDT buys, so it is inverted: a close of 50
    // makes the coin worth 0.02 USDT. The check for a positive close keeps the division defined.
    if (const auto close = closeOf("usdt-" + c); close && *close > 0)
        return 1.0 / *close;
    return std::nullopt;
}

// Units of to received for one unit of from, both valued in USDT. With BTC at 60000, btc to usdt
// gives 60000 and usdt to btc gives 1/60000. A close of zero can come through usdtValue, hence the
// check on the divisor.
std::optional<double> rate(const QString& from, const QString& to)
{
    const auto a = usdtValue(from);
    const auto b = usdtValue(to);
    if (!a || !b || *b <= 0)
        return std::nullopt;
    return *a / *b;
}

// Rounds to eight decimals, so 0.123456789 becomes 0.12345679 and amounts below half of the last
// decimal become 0.
double tidy(double v)
{
    return std::round(v * 1e8) / 1e8;
}

std::optional<double> amountOf(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0)
        return std::nullopt;
    return v;
}

// The message goes through the serialiser, which escapes any quotes in it.
Response error(int status, const char* message)
{
    return Response::json(status, QByteArray::fromStdString(json::serialize(json::object{{"message", message}})));
}

// 168 hourly points up to now, a seeded walk around the coin's value in the quote.
json::array chartOf(const QString& coin, const QString& quote, double value)
{
    // The seed depends on the coin's letters alone, so a coin repeats the same percentage steps on
    // each request and in any quote currency. The letters are taken as sent: "BTC" and "btc" give
    // different walks.
    std::uint32_t seed = 7u;
    for (const QChar ch : coin)
        seed = seed * 31u + ch.unicode();
    const QDateTime end = QDateTime::currentDateTimeUtc();
    json::array points;
    double price = value;
    QList<double> prices;
    for (int i = 0; i < 168; ++i) {
        // Unsigned arithmetic wraps by definition, which this generator relies on.
        seed = seed * 1664525u + 1013904223u;
        // The walk runs backwards in time: the current value is stored first and each older price
        // is put in front of it, so the chart ends exactly at value.
        prices.prepend(price);
        // The remainder lies between 0 and 400, so a step is at most 2 percent either way. For
        // example, a remainder of 0 multiplies the price by 0.98 and one of 200 leaves it
        // unchanged.
        price *= 1.0 + (static_cast<int>(seed >> 16) % 401 - 200) / 10000.0;
    }
    const std::string symbol = (coin + QLatin1Char('-') + quote).toLower().toStdString();
    for (int i = 0; i < prices.size(); ++i) {
        // The last point, index 167, falls on end; index 0 lies 167 hours earlier.
        const QDateTime at = end.addSecs(-3600LL * (prices.size() - 1 - i));
        points.push_back(json::object{{"quote", quote.toLower().toStdString()},
                                      {"symbol", symbol},
                                      {"price", tidy(prices.at(i))},
                                      {"time", at.toString(Qt::ISODateWithMs).toStdString()}});
    }
    return points;
}

} // namespace

void registerQuickTradeRoutes(Server& server)
{
    // The handlers share this book through the pointers they capture, so it lives as long as they
    // do, and the control routes act on the same quotes and knobs as the public ones.
    auto book = std::make_shared<QuoteBook>();
    Server* s = &server;

    server.route("GET", "/api/v2/quick-trade", [book, s](const Request& request) {
        const QString spending = queryText(request, "spending_currency");
        const QString receiving = queryText(request, "receiving_currency");
        // Presence is tested, not content: an empty "spending_amount=" counts as given and is
        // refused later as an invalid amount.
        const bool bySpending = request.query.hasQueryItem(QStringLiteral("spending_amount"));
        const bool byReceiving = request.query.hasQueryItem(QStringLiteral("receiving_amount"));
        if (spending.isEmpty() || receiving.isEmpty())
            return error(400, "spending_currency and receiving_currency are required");
        // Equal flags mean that both amounts were given or neither was.
        if (bySpending == byReceiving)
            return error(400, "Give exactly one of spending_amount and receiving_amount");
        const auto price = rate(spending, receiving);
        // A currency against itself would price at 1, so it has to be refused separately.
        if (!price || spending.compare(receiving, Qt::CaseInsensitive) == 0)
            return error(400, "Pair is not available for quick trade");
        const auto amount = amountOf(queryText(request, bySpending ? "spending_amount" : "receiving_amount"));
        if (!amount)
            return error(400, "Invalid amount");
        // The amount the client gave stays untouched and only the other side is rounded. At 60000
        // USDT per BTC, spending 0.5 btc receives 30000, and asking to receive 30000 spends 0.5.
        const double spent = bySpending ? *amount : tidy(*amount / *price);
        const double received = bySpending ? tidy(*amount * *price) : *amount;
        // With the expiry knob off the quote still runs out after 30 seconds; only the answer
        // stops saying so.
        const qint64 validMs = book->expiryMs.value_or(30000);
        const QString token = book->mint(OrderEngine::Quote{spending, receiving, spent, received}, validMs);
        json::object quote{{"spending_currency", spending.toLower().toStdString()},
                           {"spending_amount", spent},
                           {"receiving_amount", received},
                           {"receiving_currency", receiving.toLower().toStdString()},
                           {"token", token.toStdString()}};
        if (book->expiryMs)
            quote["expiry"] =
                QDateTime::currentDateTimeUtc().addMSecs(*book->expiryMs).toString(Qt::ISODateWithMs).toStdString();
        quote["type"] = "pro";
        // The next quote answer waits as the knob says.
        if (book->delayMs > 0)
            s->enqueueScript(request.path, Script{std::nullopt, book->delayMs, false});
        return Response::json(200, QByteArray::fromStdString(json::serialize(quote)));
    });

    server.route("GET", "/api/v2/minicharts", [](const Request& request) {
        // Empty parts are dropped, so "btc,,eth" names two coins and "," alone counts as no
        // assets.
        const QStringList assets = queryText(request, "assets").split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (assets.isEmpty())
            return error(400, "assets is required");
        QString quote = queryText(request, "quote");
        if (quote.isEmpty())
            quote = QStringLiteral("usdt");
        json::object out;
        for (const QString& coin : assets) {
            // A coin without a price, or equal to the quote, is left out while the others are
            // still answered; the result may be an empty object.
            const auto value = rate(coin, quote);
            if (!value || coin.compare(quote, Qt::CaseInsensitive) == 0)
                continue;
            // Keys are in lower case, so a coin listed twice appears once, with the later chart.
            out[coin.toLower().toStdString()] = chartOf(coin, quote, *value);
        }
        return Response::json(200, QByteArray::fromStdString(json::serialize(out)));
    });

    // A quote executes once, before its expiry, exactly as it was quoted. Tokens of the "q-" family are the demo's
    // standing quotes: a buy of 0.001 BTC at the demo rate.
    server.route("POST", "/api/v2/order/execute", [book, s](const Request& request) {
        if (request.bearerToken().trimmed().isEmpty())
            return error(401, "no auth token sent");
        const auto body = bodyObject(request);
        if (!body)
            return error(400, "Invalid body");
        const auto* token = body->if_contains("token");
        const QString key =
            token && token->is_string() ? QString::fromStdString(std::string(token->as_string())) : QString();
        // The token must be the only member of the body. A token that is absent or not a string
        // has become an empty key by now and gets the same answer.
        if (body->size() != 1 || key.isEmpty())
            return error(400, "Invalid token");
        OrderEngine::Quote quote;
        const auto it = book->quotes.find(key);
        if (it != book->quotes.end()) {
            // An invalid expiry marks a quote that was already executed, so a replay gets the same
            // answer as a late one.
            if (!it->expiry.isValid() || it->expiry <= QDateTime::currentDateTimeUtc())
                return error(400, "Quote expired");
            // Clears the instant but keeps the entry, so that the token works once and a repeat is
            // reported as expired, not as unknown.
            it->expiry = QDateTime();
            quote = it->quote;
        } else if (key.startsWith(QLatin1String("q-"))) {
            // These tokens are not in the book, so nothing marks them as used and they can be
            // executed repeatedly. The price is worked out on each call: with BTC at 60000 it
            // spends 60 USDT.
            quote = OrderEngine::Quote{QStringLiteral("usdt"), QStringLiteral("btc"),
                                       tidy(0.001 * rate(QStringLiteral("btc"), QStringLiteral("usdt")).value_or(0)),
                                       0.001};
        } else {
            return error(400, "Invalid token");
        }
        // The engine has no meta-object of its own: found by its C++ type among the server's children.
        OrderEngine* engine = nullptr;
        // A failed cast resets engine to null, so it is null after the loop unless a child
        // matched. Searching on each request means the order in which the route groups are
        // registered does not matter.
        for (QObject* child : s->children()) {
            if ((engine = dynamic_cast<OrderEngine*>(child)))
                break;
        }
        if (!engine)
            return error(503, "Trading is not available");
        // The engine holds the demo account's balances: another account is refused rather than let touch them.
        if (accounts::of(request) != accounts::Demo)
            return error(403, "Trading is not available for this account");
        const OrderEngine::Answer a = engine->execute(quote);
        return Response::json(a.status, QByteArray::fromStdString(json::serialize(a.body)));
    });

    // Tests: a quote token that expires after expires_in_ms; it buys "receiving_amount" (0.001 when absent) of
    // "receiving_currency" (btc) with "spending_currency" (usdt) at the demo rate.
    server.route("POST", "/__control/quote", [book](const Request& request) {
        const json::object o = bodyObject(request).value_or(json::object{});
        const auto* ms = o.if_contains("expires_in_ms");
        const auto textOf = [&o](const char* key, const char* fallback) {
            const auto* v = o.if_contains(key);
            return v && v->is_string() ? QString::fromStdString(std::string(v->as_string()))
                                       : QString::fromLatin1(fallback);
        };
        // Both amounts start at 0 and are filled in below, since the spent side depends on the
        // received one.
        OrderEngine::Quote quote{textOf("spending_currency", "usdt"), textOf("receiving_currency", "btc"), 0, 0};
        const auto* amount = o.if_contains("receiving_amount");
        quote.received = amount && amount->is_number() ? amount->to_number<double>() : 0.001;
        // rate gives what one spent unit buys, so the cost is a division: at 60000 USDT per BTC,
        // 0.001 / (1/60000) is 60. A pair without a rate counts as one to one.
        quote.spent = tidy(quote.received / rate(quote.spending, quote.receiving).value_or(1));
        // Without a whole number in expires_in_ms the quote is minted already expired, which gives
        // tests an expired token at once.
        const QString token = book->mint(quote, ms && ms->is_int64() ? ms->as_int64() : 0);
        return Response::json(200,
                              QByteArray::fromStdString(json::serialize(json::object{{"token", token.toStdString()}})));
    });

    // Tests: {"expiry_ms": n or null (no "expiry" in the answers), "delay_ms": n}; absent keys keep their value.
    server.route("POST", "/__control/quick-trade", [book, s](const Request& request) {
        const json::object o = bodyObject(request).value_or(json::object{});
        // A null turns the expiry off, and so does any value that is not a whole number. An absent
        // key leaves the knob alone.
        if (const auto* e = o.if_contains("expiry_ms"))
            book->expiryMs = e->is_int64() ? std::optional<qint64>(e->as_int64()) : std::nullopt;
        if (const auto* d = o.if_contains("delay_ms"); d && d->is_int64()) {
            // A positive delay queues the wait for the next quote straight away, since the quote
            // handler queues only for the request after its own. Zero stops further queueing.
            book->delayMs = static_cast<int>(d->as_int64());
            if (book->delayMs > 0)
                s->enqueueScript(QStringLiteral("/api/v2/quick-trade"), Script{std::nullopt, book->delayMs, false});
        }
        return Response::json(200, R"({"ok":true})");
    });
}

} // namespace sim
