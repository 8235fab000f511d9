// The signed-in user's trade, order, deposit and withdrawal histories, with paging, filters and CSV export; the
// cancel of a pending withdrawal and the deposit look-up by transaction. Seeded data: 41 trades, 25 orders, 45
// deposits and six withdrawals (pending, processing, rejected, dismissed and complete ones) for the demo account; the
// second account has a shorter history of its own coins. A withdrawal the account makes joins its list, newest first.
#include "accounts.h"
#include "routes.h"
#include "sim_server.h"

#include <QDateTime>
#include <QUrlQuery>

#include <boost/json.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace json = boost::json;

namespace sim {

namespace {

// One deposit or withdrawal. With no flag but processing or waiting set it is still pending;
// status means complete, and dismissed or rejected means it ended without completing. The seeded
// rows set at most one of the five flags, and the cancel route and the CSV text rely on these
// meanings.
struct Transfer
{
    std::int64_t id = 0;
    std::string currency;
    std::string network;
    double amount = 0;
    double fee = 0;
    std::string address;
    std::string transactionId;
    bool status = false;
    bool dismissed = false;
    bool rejected = false;
    bool processing = false;
    bool waiting = false;
    std::string type;
    QDateTime created;
    std::int64_t userId = 1;
};

// Serves for trades and for past orders alike: an order's own id goes in orderId, and its fee and
// feeCoin stay at their defaults and are not sent.
struct Trade
{
    std::string symbol;
    std::string side;
    double size = 0;
    double price = 0;
    double fee = 0;
    std::string feeCoin;
    std::string orderId;
    QDateTime timestamp;
};

// One account's rows, each list newest first. pageOf and the CSV keep that order, so new rows have
// to go in at the front.
struct HistoryState
{
    std::vector<Transfer> deposits;
    std::vector<Transfer> withdrawals;
    std::vector<Trade> trades;
    std::vector<Trade> orders;
    // How many of the account's booked withdrawals are in `withdrawals` already.
    std::size_t booked = 0;

    void reset(accounts::Id account)
    {
        *this = HistoryState{};
        // Has to follow the assignment, which sets booked to 0. Counting the ledger's present
        // entries as taken in means a reset list shows the seeded rows alone, and just later
        // withdrawals join it.
        booked = accounts::ledger(account).withdrawals.size();
        if (account == accounts::Second) {
            seedSecond();
            return;
        }
        // The rows count back from a fixed instant and not from the clock, so ids, times and order
        // are the same in each run.
        const QDateTime start(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
        static const char* coins[] = {"btc", "eth", "usdt"};
        static const char* networks[] = {"btc", "eth", "trx"};
        for (int i = 1; i <= 45; ++i) {
            Transfer d;
            d.id = i;
            d.currency = coins[i % 3];
            // The two arrays run in parallel: i = 1 is eth on eth, i = 2 usdt on trx, i = 3 btc on
            // btc.
            d.network = networks[i % 3];
            d.amount = 0.5 * i;
            d.fee = 0;
            d.address = "addr-" + std::to_string(i);
            d.transactionId = "tx-deposit-" + std::to_string(i);
            // Of 45 rows, the five multiples of 9 are pending and the six multiples of 7 are
            // dismissed, which leaves 34 complete. No number up to 45 is a multiple of both.
            d.status = i % 9 != 0 && i % 7 != 0;
            d.dismissed = i % 7 == 0;
            d.type = "deposit";
            d.created = start.addSecs(-3600LL * i);
            deposits.push_back(d);
        }
        // Adds one row; at most one flag is passed as true. Calls go in order of rising id,
        // because the time falls with it: 101 is two hours before start and 106 twelve, which
        // keeps the list newest first.
        const auto withdrawal = [&](std::int64_t id, bool status, bool dismissed, bool rejected, bool processing) {
            Transfer w;
            w.id = id;
            w.currency = "eth";
            w.network = "eth";
            w.amount = 1.25;
            w.fee = 0.01;
            w.address = "0xdest" + std::to_string(id);
            w.transactionId = status ? "0xwithdraw" + std::to_string(id) : "";
            w.status = status;
            w.dismissed = dismissed;
            w.rejected = rejected;
            w.processing = processing;
            w.type = "withdrawal";
            w.created = start.addSecs(-7200LL * (id - 100));
            withdrawals.push_back(w);
        };
        withdrawal(101, false, false, false, false); // pending
        withdrawal(102, false, false, false, true);  // pending, being processed
        withdrawal(103, false, false, true, false);  // rejected
        withdrawal(104, true, false, false, false);  // complete
        withdrawal(105, false, true, false, false);  // dismissed
        withdrawal(106, false, false, false, false); // pending
        static const char* symbols[] = {"btc-usdt", "eth-usdt"};
        for (int i = 1; i <= 41; ++i) {
            Trade t;
            t.symbol = symbols[i % 2];
            t.side = i % 3 == 0 ? "sell" : "buy";
            t.size = 0.01 * i;
            // Odd rows are eth-usdt and even ones btc-usdt, so the price tests the same parity:
            // row 1 costs 2001 and row 6 costs 60006.
            t.price = i % 2 ? 2000 + i : 60000 + i;
            t.fee = 0.001;
            t.feeCoin = "usdt";
            t.orderId = "ord-" + std::to_string(i);
            t.timestamp = start.addSecs(-1800LL * i);
            trades.push_back(t);
        }
        for (int i = 1; i <= 25; ++i) {
            Trade o;
            o.symbol = symbols[i % 2];
            o.side = i % 2 ? "buy" : "sell";
            o.size = 0.1 * i;
            o.price = i % 2 ? 2100 : 61000;
            o.orderId = "hist-order-" + std::to_string(i);
            o.timestamp = start.addSecs(-2700LL * i);
            orders.push_back(o);
        }
    }

    // Fewer, smaller and more recent rows, in the second account's coins.
    void seedSecond()
    {
        const QDateTime start(QDate(2026, 2, 14), QTime(9, 30), Qt::UTC);
        static const char* coins[] = {"sol", "ltc", "usdt"};
        static const char* networks[] = {"sol", "ltc", "trx"};
        for (int i = 1; i <= 7; ++i) {
            Transfer d;
            // Ids 701 to 707 here and 801 to 802 below stay clear of the demo account's 1 to 45
            // and 101 to 106, so a row in an answer shows whose it is.
            d.id = 700 + i;
            d.currency = coins[i % 3];
            d.network = networks[i % 3];
            d.amount = 1.5 * i;
            d.address = "mika-addr-" + std::to_string(i);
            d.transactionId = "tx-mika-deposit-" + std::to_string(i);
            d.status = i != 7;
            d.waiting = i == 7;
            d.type = "deposit";
            d.created = start.addSecs(-5400LL * i);
            d.userId = 2;
            deposits.push_back(d);
        }
        for (int i = 1; i <= 2; ++i) {
            Transfer w;
            w.id = 800 + i;
            w.currency = "btc";
            w.network = "btc";
            w.amount = 0.004 * i;
            w.fee = 0.0002;
            w.address = "bc1qmikadest" + std::to_string(i);
            w.transactionId = i == 1 ? "btc-withdraw-801" : "";
            w.status = i == 1;
            w.rejected = i == 2;
            w.type = "withdrawal";
            w.created = start.addSecs(-86400LL * i);
            w.userId = 2;
            withdrawals.push_back(w);
        }
        for (int i = 1; i <= 9; ++i) {
            Trade t;
            t.symbol = "sol-usdt";
            t.side = i % 2 ? "buy" : "sell";
            t.size = 0.5 * i;
            t.price = 140 + i;
            t.fee = 0.002;
            t.feeCoin = "usdt";
            t.orderId = "mika-ord-" + std::to_string(i);
            t.timestamp = start.addSecs(-3600LL * i);
            trades.push_back(t);
        }
        for (int i = 1; i <= 4; ++i) {
            Trade o;
            o.symbol = "ltc-usdt";
            o.side = i % 2 ? "sell" : "buy";
            o.size = 0.25 * i;
            o.price = 80 + i;
            o.orderId = "mika-hist-order-" + std::to_string(i);
            o.timestamp = start.addSecs(-7200LL * i);
            orders.push_back(o);
        }
    }

    // Takes in the withdrawals the account booked since the last look, newest first.
    void takeBooked(accounts::Id account)
    {
        // The ledger grows at its end, so booked is both a count and the index of the next entry
        // to take in.
        const json::array& ledger = accounts::ledger(account).withdrawals;
        // With three taken in and the ledger emptied, booked falls from 3 to 0. Left at 3, it
        // would make the loop pass over the next three withdrawals.
        booked = std::min(booked, ledger.size()); // the wallet's reset empties the ledger
        for (; booked < ledger.size(); ++booked) {
            const json::object& r = ledger[booked].as_object();
            Transfer w;
            w.id = r.at("id").to_number<std::int64_t>();
            w.currency = r.at("currency").as_string().c_str();
            w.network = r.at("network").as_string().c_str();
            w.amount = r.at("amount").to_number<double>();
            w.fee = r.at("fee").to_number<double>();
            w.address = r.at("address").as_string().c_str();
            // Waiting is not final, so the row shows as pending in the CSV and can be cancelled.
            w.waiting = true;
            w.type = "withdrawal";
            w.created =
                QDateTime::fromString(QString::fromUtf8(r.at("created_at").as_string().c_str()), Qt::ISODateWithMs);
            // Account numbers start at 0 and user ids at 1.
            w.userId = account + 1;
            // Entries are taken oldest first and each goes to the front, so the newest ends up
            // first.
            withdrawals.insert(withdrawals.begin(), w);
        }
    }
};

QByteArray toBytes(const json::value& v)
{
    return QByteArray::fromStdString(json::serialize(v));
}

Response message(int status, const char* text)
{
    return Response::json(status, toBytes(json::object{{"message", text}}));
}

std::string iso(const QDateTime& t)
{
    return t.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

bool signedIn(const Request& request)
{
    return !request.bearerToken().trimmed().isEmpty();
}

// An absent key and an empty value both give an empty text; has tells them apart.
QString param(const Request& req, const char* key)
{
    return req.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

bool has(const Request& req, const char* key)
{
    return req.query.hasQueryItem(QString::fromLatin1(key));
}

// A boolean filter: matches when the parameter is absent or equals the value.
bool flagMatches(const Request& req, const char* key, bool value)
{
    if (!has(req, key))
        return true;
    // Anything other than the exact text true asks for false, so status=false keeps the rows that
    // are not complete, and so does status=1.
    return (param(req, key) == QLatin1String("true")) == value;
}

// Both ends are inclusive, and an end that is not given leaves that side open.
bool inDates(const Request& req, const QDateTime& t)
{
    if (has(req, "start_date") && t < QDateTime::fromString(param(req, "start_date"), Qt::ISODate))
        return false;
    if (has(req, "end_date") && t > QDateTime::fromString(param(req, "end_date"), Qt::ISODate))
        return false;
    return true;
}

// The page the query asks for; without "limit" and "page" every row.
template <class T> std::vector<T> pageOf(const Request& req, const std::vector<T>& rows)
{
    if (!has(req, "limit") || !has(req, "page"))
        return rows;
    // toInt gives 0 for text that is no number, and max lifts that and negative values to 1.
    const int limit = std::max(1, param(req, "limit").toInt());
    const int page = std::max(1, param(req, "page").toInt());
    std::vector<T> out;
    // Limit 20 and page 3 start at index 40, so 45 rows give the last 5; page 4 starts at 60 and
    // gives none. The factors are widened first, so the product is not worked out in int.
    for (std::size_t i = std::size_t(limit) * std::size_t(page - 1); i < rows.size() && out.size() < std::size_t(limit);
         ++i)
        out.push_back(rows[i]);
    return out;
}

// No time of change is kept, so updated_at repeats created_at, even after a cancel; category
// repeats type.
json::object transferJson(const Transfer& t)
{
    return json::object{{"id", t.id},
                        {"fee", t.fee},
                        {"amount", t.amount},
                        {"address", t.address},
                        {"transaction_id", t.transactionId},
                        {"status", t.status},
                        {"dismissed", t.dismissed},
                        {"rejected", t.rejected},
                        {"processing", t.processing},
                        {"waiting", t.waiting},
                        {"description", ""},
                        {"type", t.type},
                        {"currency", t.currency},
                        {"network", t.network},
                        {"created_at", iso(t.created)},
                        {"updated_at", iso(t.created)},
                        {"user_id", t.userId},
                        {"category", t.type}};
}

// A row with no final flag is written as pending, so processing and waiting do not show here.
// Values go in unquoted, so none may hold a comma or a line break.
QByteArray transfersCsv(const std::vector<Transfer>& rows)
{
    QByteArray out = "id,currency,amount,fee,status,transaction_id,created_at\n";
    for (const Transfer& t : rows)
        out += QByteArray::number(t.id) + ',' + QByteArray::fromStdString(t.currency) + ',' +
               QByteArray::number(t.amount) + ',' + QByteArray::number(t.fee) + ',' +
               (t.status                      ? "complete"
                : (t.dismissed || t.rejected) ? "rejected"
                                              : "pending") +
               ',' + QByteArray::fromStdString(t.transactionId) + ',' + QByteArray::fromStdString(iso(t.created)) +
               '\n';
    return out;
}

// idName is the heading of the id column: order_id for trades and id for orders, like the keys of
// their JSON.
QByteArray tradesCsv(const std::vector<Trade>& rows, const char* idName)
{
    QByteArray out = QByteArray("symbol,side,size,price,") + idName + ",timestamp\n";
    for (const Trade& t : rows)
        out += QByteArray::fromStdString(t.symbol) + ',' + QByteArray::fromStdString(t.side) + ',' +
               QByteArray::number(t.size) + ',' + QByteArray::number(t.price) + ',' +
               QByteArray::fromStdString(t.orderId) + ',' + QByteArray::fromStdString(iso(t.timestamp)) + '\n';
    return out;
}

Response csvText(const QByteArray& text)
{
    return Response{200, text, "text/csv", {}};
}

// Shared by deposits and withdrawals: checks the token, filters, cuts out the page, then writes
// CSV or JSON. The filters add up, so a row must pass each one given.
Response transferList(const Request& req, const std::vector<Transfer>& all)
{
    if (!signedIn(req))
        return message(401, "no auth token sent");
    std::vector<Transfer> rows;
    for (const Transfer& t : all) {
        if (has(req, "currency") && param(req, "currency") != QString::fromStdString(t.currency))
            continue;
        // status=false, dismissed=false and rejected=false together leave the pending rows; of the
        // seeded demo withdrawals those are 101, 102 and 106.
        if (!flagMatches(req, "status", t.status) || !flagMatches(req, "dismissed", t.dismissed) ||
            !flagMatches(req, "rejected", t.rejected) || !flagMatches(req, "processing", t.processing) ||
            !flagMatches(req, "waiting", t.waiting) || !inDates(req, t.created))
            continue;
        rows.push_back(t);
    }
    const std::vector<Transfer> page = pageOf(req, rows);
    // The export is paged too, so a client wanting all rows leaves out limit or page.
    if (param(req, "format") == QLatin1String("csv"))
        return csvText(transfersCsv(page));
    json::array data;
    for (const Transfer& t : page)
        data.push_back(transferJson(t));
    // count is the number of rows that passed the filters and not the size of the page, so a
    // client can work out how many pages there are.
    return Response::json(200, toBytes(json::object{{"count", rows.size()}, {"data", data}}));
}

std::vector<Trade> filteredTrades(const Request& req, const std::vector<Trade>& all)
{
    std::vector<Trade> rows;
    for (const Trade& t : all) {
        if (has(req, "symbol") && param(req, "symbol") != QString::fromStdString(t.symbol))
            continue;
        if (inDates(req, t.timestamp))
            rows.push_back(t);
    }
    return rows;
}

} // namespace

void registerHistoryRoutes(Server& server)
{
    using States = accounts::PerAccount<HistoryState>;
    // The function seeds an account's state. The routes share one States through the pointer, so
    // it lives as long as a handler holds it, and a cancel or a reset by one route is seen by the
    // others.
    auto states = std::make_shared<States>([](accounts::Id id) {
        HistoryState h;
        h.reset(id);
        return h;
    });
    // The caller's account's history, with its latest withdrawals in.
    auto stateOf = [states](const Request& req) {
        const accounts::Id account = accounts::of(req);
        HistoryState* h = &(*states)[account];
        // Done at each look-up, before a handler reads the lists, so a new withdrawal shows in the
        // next answer without the ledger having to report it.
        h->takeBooked(account);
        return h;
    };
    const QString base = QStringLiteral("/api/v2");

    server.route("GET", base + "/user/deposits",
                 [stateOf](const Request& req) { return transferList(req, stateOf(req)->deposits); });
    server.route("GET", base + "/user/withdrawals",
                 [stateOf](const Request& req) { return transferList(req, stateOf(req)->withdrawals); });

    server.route("GET", base + "/user/trades", [stateOf](const Request& req) {
        HistoryState* state = stateOf(req);
        if (!signedIn(req))
            return message(401, "no auth token sent");
        const std::vector<Trade> rows = filteredTrades(req, state->trades);
        const std::vector<Trade> page = pageOf(req, rows);
        if (param(req, "format") == QLatin1String("csv"))
            return csvText(tradesCsv(page, "order_id"));
        json::array data;
        for (const Trade& t : page)
            data.push_back(json::object{{"size", t.size},
                                        {"price", t.price},
                                        {"side", t.side},
                                        {"timestamp", iso(t.timestamp)},
                                        {"symbol", t.symbol},
                                        {"order_id", t.orderId},
                                        {"fee_coin", t.feeCoin},
                                        {"fee", t.fee}});
        return Response::json(200, toBytes(json::object{{"count", rows.size()}, {"data", data}}));
    });

    server.route("GET", base + "/orders", [stateOf](const Request& req) {
        HistoryState* state = stateOf(req);
        if (!signedIn(req))
            return message(401, "no auth token sent");
        // Past orders pass through the same filter and paging as trades; being done, they answer
        // with filled equal to size and the status filled.
        const std::vector<Trade> rows = filteredTrades(req, state->orders);
        const std::vector<Trade> page = pageOf(req, rows);
        if (param(req, "format") == QLatin1String("csv"))
            return csvText(tradesCsv(page, "id"));
        json::array data;
        for (const Trade& o : page)
            data.push_back(json::object{{"id", o.orderId},
                                        {"side", o.side},
                                        {"symbol", o.symbol},
                                        {"type", "limit"},
                                        {"size", o.size},
                                        {"filled", o.size},
                                        {"price", o.price},
                                        {"status", "filled"},
                                        {"created_at", iso(o.timestamp)},
                                        {"updated_at", iso(o.timestamp)}});
        return Response::json(200, toBytes(json::object{{"count", rows.size()}, {"data", data}}));
    });

    server.route("DELETE", base + "/user/withdrawal", [stateOf](const Request& req) {
        HistoryState* state = stateOf(req);
        if (!signedIn(req))
            return message(401, "no auth token sent");
        bool ok = false;
        // A missing or unreadable id leaves ok false, so no row matches and the answer is 404.
        const std::int64_t id = param(req, "id").toLongLong(&ok);
        for (Transfer& w : state->withdrawals) {
            if (!ok || w.id != id)
                continue;
            // Complete, dismissed and rejected are final. 102, though processing, can still be
            // cancelled; 104 answers 400, and so does a second cancel of 101.
            if (w.status || w.dismissed || w.rejected)
                return message(400, "Withdrawal can not be cancelled");
            // w refers to the stored row, so the change lasts into later lists until the histories
            // are reset. The account's ledger is not touched.
            w.dismissed = true;
            return Response::json(200, toBytes(transferJson(w)));
        }
        return message(404, "Withdrawal not found");
    });

    server.route("GET", base + "/user/check-transaction", [stateOf](const Request& req) {
        HistoryState* state = stateOf(req);
        if (!signedIn(req))
            return message(401, "no auth token sent");
        for (const Transfer& d : state->deposits) {
            // Both must match: tx-deposit-1 is found with eth, while with btc it answers 404, the
            // same as an unknown transaction.
            if (param(req, "transaction_id") == QString::fromStdString(d.transactionId) &&
                param(req, "currency") == QString::fromStdString(d.currency)) {
                json::array data{transferJson(d)};
                return Response::json(200, toBytes(json::object{{"count", 1}, {"data", data}}));
            }
        }
        return message(404, "Transaction not found");
    });

    // Tests: start the histories afresh.
    server.route("POST", "/__control/history", [states](const Request&) {
        // Covers the accounts one by one, numbered from 0. Withdrawals booked before this leave
        // the lists for good, since reset counts them as taken in.
        for (int i = 0; i < accounts::kCount; ++i)
            (*states)[static_cast<accounts::Id>(i)].reset(static_cast<accounts::Id>(i));
        return message(200, "ok");
    });
}

} // namespace sim
