// Small-balance conversion into the kit's dust quote coin, and the account's balance history and profit and loss.
// The history is 90 days of hourly snapshots ending at the hour the simulator started, seeded so that every run
// gives the same values; answers are newest first.
#include "accounts.h"
#include "demo_data.h"
#include "order_engine.h"
#include "routes.h"
#include "sim_server.h"

#include <QDateTime>
#include <QTimeZone>

#include <boost/json.hpp>

#include <cmath>
#include <memory>

namespace json = boost::json;

namespace sim {

namespace {

QByteArray toBytes(const json::value& v)
{
    return QByteArray::fromStdString(json::serialize(v));
}

Response message(int status, const char* text)
{
    return Response::json(status, toBytes(json::object{{"message", text}}));
}

// Finds the engine among the server's direct children, so it must be parented to the server. The
// search runs at each request, so the engine may be added after the routes are registered; with
// none the result is null.
OrderEngine* engineOf(Server& server)
{
    for (QObject* child : server.children()) {
        if (auto* engine = dynamic_cast<OrderEngine*>(child))
            return engine;
    }
    return nullptr;
}

// The "assets" of the body as lower-case codes; none when the body is not {"assets": [texts]}.
std::optional<QStringList> assetsOf(const Request& request)
{
    boost::system::error_code ec;
    json::value v =
        json::parse(std::string_view(request.body.constData(), static_cast<size_t>(request.body.size())), ec);
    if (ec || !v.is_object())
        return std::nullopt;
    const auto* list = v.as_object().if_contains("assets");
    // An empty list is refused too, so callers that get a value have at least one code.
    if (!list || !list->is_array() || list->as_array().empty())
        return std::nullopt;
    QStringList out;
    for (const json::value& item : list->as_array()) {
        if (!item.is_string())
            return std::nullopt;
        out << QString::fromStdString(std::string(item.as_string())).toLower();
    }
    return out;
}

constexpr const char* dustQuote = "usdt";

// Holds no rows: snapshot computes each one from its index, so equal end, scale and userId give
// equal answers, and the range query and the profit figures agree.
struct History
{
    QDateTime end; // the newest snapshot
    // 2160 snapshots, so valid indexes run from 0, the newest, to 2159, the oldest.
    static constexpr int hours = 90 * 24;
    // Each account's holdings are the same curve at its own size, so the two accounts' figures differ.
    double scale = 1.0;
    std::int64_t userId = 1;

    // The snapshot `i` hours before the newest.
    json::object snapshot(int i) const
    {
        // Grows with time while i grows into the past: i = 0 gives 2160 and i = 2159 gives 1.
        const double phase = static_cast<double>(hours - i);
        const double btc = scale * (0.45 + 0.04 * std::sin(phase / 37.0));
        const double eth = scale * (3.1 + 0.2 * std::cos(phase / 53.0));
        const double btcPrice = 60000 + 4000 * std::sin(phase / 90.0);
        const double ethPrice = 3000 + 250 * std::cos(phase / 70.0);
        const double usdt = scale * 12000;
        auto round2 = [](double v) { return std::round(v * 100) / 100; };
        json::object coins{
            {"usdt", json::object{{"original_value", usdt}, {"native_currency_value", usdt}}},
            {"btc", json::object{{"original_value", btc}, {"native_currency_value", round2(btc * btcPrice)}}},
            {"eth", json::object{{"original_value", eth}, {"native_currency_value", round2(eth * ethPrice)}}},
            {"sol", json::object{{"original_value", 0}, {"native_currency_value", 0}}}};
        // Rounded once from the unrounded products, so it can differ by a cent from the sum of the
        // rounded coin values.
        const double total = round2(usdt + btc * btcPrice + eth * ethPrice);
        const QDateTime at = end.addSecs(-3600LL * i);
        return json::object{{"user_id", userId},
                            {"balance", std::move(coins)},
                            {"total", total},
                            {"created_at", at.toString(Qt::ISODateWithMs).toStdString()}};
    }
};

// A missing or unreadable parameter gives an invalid time, which the caller has to test for.
QDateTime readInstant(const Request& request, const char* key)
{
    const QString text = request.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    // setTimeZone keeps the clock reading and changes just the zone, so a text that names no zone
    // is read as UTC and not as local time.
    if (t.isValid())
        t.setTimeZone(QTimeZone::utc());
    return t;
}

// Profit and loss is the newest total less the total that many days earlier, with no account taken
// of deposits or trades.
json::object periodOf(const History& history, int days)
{
    const double now = history.snapshot(0).at("total").to_number<double>();
    // 7 days is index 168. 90 days would be index 2160, one past the oldest snapshot, so it is
    // held at 2159.
    const double then = history.snapshot(std::min(days * 24, History::hours - 1)).at("total").to_number<double>();
    const double pnl = std::round((now - then) * 100) / 100;
    // Rounded to two decimals: a gain of 250 on 12500 is 0.02, times 10000 is 200, and over 100
    // gives 2 percent. A zero start gives 0 instead of a division by zero.
    const double pct = then != 0 ? std::round(pnl / then * 10000) / 100 : 0;
    // The coin figures are fixed shares of the total, 60 and 40 percent, and not worked out from
    // the coins' own curves.
    return json::object{{"total", pnl},
                        {"totalPercentage", pct},
                        {"btc", json::object{{"cumulativePNL", pnl * 0.6}, {"cumulativePNLPercentage", pct}}},
                        {"eth", json::object{{"cumulativePNL", pnl * 0.4}, {"cumulativePNLPercentage", pct}}}};
}

} // namespace

void registerDustRoutes(Server& server)
{
    Server* s = &server;
    const QString base = QStringLiteral("/api/v2");

    // Builds the handler for both routes, so estimate and conversion share their checks; apply
    // goes to the engine and also picks the shape of the rows.
    auto dust = [s](bool apply) {
        return [s, apply](const Request& request) {
            if (request.bearerToken().trimmed().isEmpty())
                return message(401, "no auth token sent");
            const auto assets = assetsOf(request);
            if (!assets)
                return message(400, "Invalid assets");
            OrderEngine* engine = engineOf(*s);
            if (!engine)
                return message(500, "No engine");
            // The engine holds the demo account's balances only.
            if (accounts::of(request) != accounts::Demo)
                return message(403, "Trading is not available for this account");
            const auto trades = engine->convertDust(*assets, QString::fromLatin1(dustQuote), apply);
            json::array out;
            // Starts again at 5001 for each request, so the ids are unique within one answer only.
            int id = 5001;
            // Read once, so that the trades of one conversion share a timestamp.
            const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
            for (const auto& t : trades) {
                const std::string symbol = (t.coin + QLatin1Char('-') + QLatin1String(dustQuote)).toStdString();
                if (!apply) {
                    out.push_back(json::object{{"symbol", symbol},
                                               {"side", "sell"},
                                               {"size", t.size},
                                               {"price", t.price},
                                               {"quoteSize", t.size * t.price}});
                    continue;
                }
                out.push_back(json::object{{"timestamp", now.toStdString()},
                                           {"id", id++},
                                           {"maker_id", 1},
                                           {"taker_id", 1},
                                           {"side", "sell"},
                                           {"size", t.size},
                                           {"price", t.price},
                                           {"symbol", symbol},
                                           {"maker_fee", 0},
                                           {"taker_fee", 0},
                                           {"maker_fee_coin", dustQuote},
                                           {"taker_fee_coin", dustQuote},
                                           {"quick", false},
                                           {"maker_order_id", "dust-maker"},
                                           {"taker_order_id", "dust-taker"}});
            }
            return Response::json(200, toBytes(out));
        };
    };
    server.route("POST", base + "/order/dust/estimate", dust(false));
    server.route("POST", base + "/order/dust", dust(true));

    QDateTime end = QDateTime::currentDateTimeUtc();
    // Drops minutes and seconds: a start at 14:37:12 gives 14:00:00, so snapshots fall on whole
    // hours.
    end.setTime(QTime(end.time().hour(), 0));
    auto histories = std::make_shared<accounts::PerAccount<History>>([&end](accounts::Id account) {
        History h;
        h.end = end;
        h.scale = account == accounts::Demo ? 1.0 : 0.14;
        if (account != accounts::Demo)
            h.userId = accounts::profile(account).at("id").to_number<std::int64_t>();
        return h;
    });

    server.route("GET", base + "/user/balance-history", [histories](const Request& request) {
        const History& history = (*histories)[request];
        if (request.bearerToken().trimmed().isEmpty())
            return message(401, "no auth token sent");
        const QDateTime start = readInstant(request, "start_date");
        const QDateTime stop = readInstant(request, "end_date");
        // Both ends are required and both are inclusive; equal ends are allowed and match a
        // snapshot on exactly that hour.
        if (!start.isValid() || !stop.isValid() || stop < start)
            return message(400, "Invalid date range");
        // Stays false for a missing or unreadable limit, and the whole range is then returned,
        // newest first.
        bool limited = false;
        const int limit = request.query.queryItemValue(QStringLiteral("limit")).toInt(&limited);
        json::array data;
        for (int i = 0; i < History::hours; ++i) {
            const QDateTime at = history.end.addSecs(-3600LL * i);
            // i runs back in time, so rows newer than stop are skipped, and the first row older
            // than start ends the loop since the rest are older still.
            if (at > stop)
                continue;
            if (at < start)
                break;
            data.push_back(history.snapshot(i));
        }
        // With a limit the earliest snapshots of the range come first: the balance at the start of a day.
        if (limited && limit > 0) {
            // Walks the newest-first rows from the back: 24 rows with a limit of 1 give data[23],
            // the earliest, and a limit of 3 gives data[23], data[22], data[21].
            json::array first;
            for (std::size_t k = data.size(); k > 0 && first.size() < static_cast<std::size_t>(limit); --k)
                first.push_back(data[k - 1]);
            data = std::move(first);
        }
        // Taken before data is moved below, and after the limit, so it counts the rows returned.
        const auto count = static_cast<std::int64_t>(data.size());
        return Response::json(200, toBytes(json::object{{"count", count}, {"data", std::move(data)}}));
    });

    server.route("GET", base + "/user/balance-pl", [histories](const Request& request) {
        const History& history = (*histories)[request];
        if (request.bearerToken().trimmed().isEmpty())
            return message(401, "no auth token sent");
        const QString period = request.query.queryItemValue(QStringLiteral("period"));
        json::object out;
        const struct
        {
            const char* key;
            int days;
        } periods[] = {{"7d", 7}, {"1m", 30}, {"3m", 90}};
        for (const auto& p : periods) {
            // No period gives all three keys and 30 gives 1m alone. The text 7d is no number,
            // reads as 0 and matches none, which leaves the object empty.
            if (period.isEmpty() || period.toInt() == p.days)
                out[p.key] = periodOf(history, p.days);
        }
        return Response::json(200, toBytes(out));
    });
}

} // namespace sim
