/*
 * Runs a simulated exchange account in memory: orders are matched against seeded price books and
 * the results are streamed as JSON. An order is checked first, its fills are worked out on an
 * unchanged book, and then book, balances and order list change together before the messages go
 * out. Two balance tables carry the bookkeeping: `m_total` is what the account owns, `m_available`
 * is that less what resting orders reserve, so placing and cancelling must mirror each other.
 * Quotes and dust conversion move balances without touching a book. Timers can also stir one
 * chosen pair's book and stream it steadily.
 */
#include "order_engine.h"

#include "demo_data.h"
#include "stream_hub.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace json = boost::json;

namespace sim {

namespace {

// Sums of doubles drift; the exchange answers with clean decimals.
double tidy(double v)
{
    // Ten decimals survive: 0.1 + 0.2 comes out as 0.3, and a leftover such as 1e-17 becomes
    // exactly 0. The tests for an emptied level or a finished order compare with 0 and depend on
    // that.
    return std::round(v * 1e10) / 1e10;
}

// An absent key and a value of another type both give an empty string, so a caller cannot tell the
// two apart.
QString str(const json::object& o, const char* key)
{
    const auto* v = o.if_contains(key);
    if (!v || !v->is_string())
        return {};
    return QString::fromStdString(std::string(v->as_string()));
}

// Takes JSON integers and doubles alike. A number sent as text, such as "1.5", gives nullopt,
// which place() then refuses as an invalid size.
std::optional<double> number(const json::object& o, const char* key)
{
    const auto* v = o.if_contains(key);
    if (!v || !v->is_number())
        return std::nullopt;
    return v->to_number<double>();
}

OrderEngine::Answer error(int status, const char* message)
{
    return OrderEngine::Answer{status, json::object{{"message", message}}};
}

std::string nowIso()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

std::int64_t nowSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

} // namespace

OrderEngine::OrderEngine(StreamHub* stream, QObject* parent) : QObject(parent), m_stream(stream)
{
    // at() and as_object() throw if an entry is absent or of the wrong type, so the demo data must
    // hold the pairs and the user's balance before an engine is built.
    const json::object& pairs = demo::constants().at("pairs").as_object();
    const json::object& tickers = demo::tickers();
    for (const auto& kv : pairs) {
        const json::object& spec = kv.value().as_object();
        Pair p;
        p.base = str(spec, "pair_base");
        p.quote = str(spec, "pair_2");
        p.incrementPrice = number(spec, "increment_price").value_or(0.01);
        p.minSize = number(spec, "min_size").value_or(0);
        // A pair with no ticker, or with a ticker that has no numeric close, gets its book seeded
        // around a price of 1.
        double close = 1;
        if (const auto* t = tickers.if_contains(kv.key()); t && t->is_object())
            close = number(t->as_object(), "close").value_or(1);
        seedBook(p, close);
        // pair() lower-cases what it looks up but the key is stored as it stands, so catalogue
        // codes must be lower case to be found.
        m_pairs.insert(QString::fromStdString(std::string(kv.key())), std::move(p));
    }
    const json::object& balance = demo::user().at("balance").as_object();
    for (const auto& kv : balance) {
        const QString key = QString::fromStdString(std::string(kv.key()));
        const double v = kv.value().is_number() ? kv.value().to_number<double>() : 0;
        // The suffix lengths are 8 and 10 characters: "btc_balance" sets m_total["btc"] and
        // "btc_available" sets m_available["btc"]. walletObject() puts the same suffixes back.
        if (key.endsWith(QLatin1String("_balance")))
            m_total[key.chopped(8)] = v;
        else if (key.endsWith(QLatin1String("_available")))
            m_available[key.chopped(10)] = v;
    }
    // The book moves before it is serialized, so each partial shows the tick just made. The lambda
    // reads the symbol and depth from members, so setPushRate() can retarget it without connecting
    // again.
    connect(&m_pushTimer, &QTimer::timeout, this, [this] {
        if (Pair* p = pair(m_pushSymbol))
            moveBook(*p, ++m_pushTick);
        m_stream->push(QString::fromStdString(json::serialize(bookPartial(m_pushSymbol, m_pushLevels))));
    });
    m_tradeStart.setSingleShot(true);
    m_tradeStart.setTimerType(Qt::PreciseTimer);
    // This one-shot timer only delays the first start of the repeating trade timer, which gives
    // the trades their offset from the book partials.
    connect(&m_tradeStart, &QTimer::timeout, this, [this] { m_tradeTimer.start(m_tradePeriod); });
    // These trades are for show: they read the best level but take nothing from the book and leave
    // the balances alone. The counter is raised before the test, so the first trade after
    // construction is a sell.
    connect(&m_tradeTimer, &QTimer::timeout, this, [this] {
        const Pair* p = pair(m_pushSymbol);
        if (!p || p->asks.empty() || p->bids.empty())
            return;
        // Buys lift the best ask and sells hit the best bid, in turn.
        const bool buy = (++m_tradeTick % 2) == 0;
        const auto& [price, size] = buy ? *p->asks.begin() : *p->bids.begin();
        const json::array trades{
            json::object{{"size", size}, {"price", price}, {"side", buy ? "buy" : "sell"}, {"timestamp", nowIso()}}};
        m_stream->push(QString::fromStdString(json::serialize(json::object{{"topic", "trade"},
                                                                           {"action", "insert"},
                                                                           {"symbol", m_pushSymbol.toStdString()},
                                                                           {"data", trades},
                                                                           {"time", nowSeconds()}})));
    });
}

void OrderEngine::moveBook(Pair& p, int tick)
{
    // Like a live market: the amounts near the top change on both sides every tick, and every few ticks the best
    // level of one side is taken and later comes back, so the spread and the totals move as well.
    const auto nudge = [tick](auto& side, int offset) {
        // Counts levels from the best one outward, as both maps iterate best first. Only the first
        // ten are changed.
        int i = 0;
        for (auto& level : side) {
            if (i++ >= 10)
                break;
            // The remainder picks a change of -0.001, 0 or +0.001. At tick 1 the second ask (i =
            // 1) gives 2 % 3 - 1 = 1, so 3 becomes 3.001; tick 2 takes it back to 3 and tick 3
            // leaves it. The floor of 0.001 keeps a level from reaching zero here.
            level.second = tidy(std::max(0.001, level.second + 0.001 * (((tick + i + offset) % 3) - 1)));
        }
    };
    nudge(p.asks, 0);
    // The offset of 1 puts the bids one step ahead in the pattern, so equally ranked levels on the
    // two sides do not change alike.
    nudge(p.bids, 1);
    // Works as a toggle: a held level is put back, otherwise the best one is taken off and
    // remembered. A side with a single level is left alone, so this step cannot empty it.
    const auto swapBest = [](auto& side, std::optional<std::pair<double, double>>& held) {
        if (held) {
            side[held->first] = held->second;
            held.reset();
        } else if (side.size() > 1) {
            held = *side.begin();
            side.erase(side.begin());
        }
    };
    // Each side toggles every fourth tick, two ticks apart from the other. Bids lose their best
    // level at tick 2 and regain it at tick 6; asks lose theirs at tick 4 and regain it at tick 8.
    if (tick % 4 == 0)
        swapBest(p.asks, m_heldAsk);
    if (tick % 4 == 2)
        swapBest(p.bids, m_heldBid);
}

// Gives back the levels moveBook() is holding. They belong to the pair named by m_pushSymbol, so
// this has to run before that member changes, or they would land in another pair's book.
void OrderEngine::restoreHeldLevels()
{
    Pair* p = pair(m_pushSymbol);
    if (p && m_heldAsk)
        p->asks[m_heldAsk->first] = m_heldAsk->second;
    if (p && m_heldBid)
        p->bids[m_heldBid->first] = m_heldBid->second;
    m_heldAsk.reset();
    m_heldBid.reset();
}

void OrderEngine::seedBook(Pair& p, double close) const
{
    // Twenty levels a side, one step of 0.1 % apart, on the pair's price grid.
    const double step = std::max(p.incrementPrice, close * 0.001);
    // Rounds to the nearest multiple of the price increment, then tidies. Prices are map keys and
    // are looked up by exact value, so the same price must always come out as the same double. The
    // increment must not be zero.
    auto onGrid = [&p](double v) { return tidy(std::round(v / p.incrementPrice) * p.incrementPrice); };
    // With a close of 100 and an increment of 0.01 the step is 0.1: asks run from 100.1 to 102 and
    // bids from 99.9 down to 98.
    for (int i = 1; i <= 20; ++i) {
        // Amounts cycle through 2, 3 and 1 times the larger of the minimum size and 1, so
        // neighbouring levels differ yet every run seeds the same book.
        const double amount = tidy(std::max(p.minSize, 1.0) * (1 + (i % 3)));
        p.asks[onGrid(close + step * i)] = amount;
        // When the increment is large against the close, the lower bids reach zero or less and are
        // left out. A close of 0.02 with an increment of 0.01 keeps just the bid at 0.01.
        const double bid = onGrid(close - step * i);
        if (bid > 0)
            p.bids[bid] = amount;
    }
}

// Only adds levels. A book already deeper than asked stays as it is, and bookPartial() does the
// cutting when it is sent.
void OrderEngine::deepenBook(Pair& p, int levels) const
{
    if (p.asks.empty() || p.bids.empty())
        return;
    // Further levels continue each side outward on the pair's grid, one step of 0.01 % apart.
    const double step = std::max(p.incrementPrice, p.asks.begin()->first * 0.0001);
    auto onGrid = [&p](double v) { return tidy(std::round(v / p.incrementPrice) * p.incrementPrice); };
    // rbegin() is the level farthest from the spread, so each pass extends the outer end. If
    // rounding lands on a price already there, the size would not grow and the loop would not end,
    // hence the break.
    for (int i = 0; static_cast<int>(p.asks.size()) < levels; ++i) {
        const double ask = onGrid(p.asks.rbegin()->first + step);
        if (p.asks.count(ask))
            break;
        p.asks[ask] = tidy(std::max(p.minSize, 1.0) * (1 + (i % 5)));
    }
    // Bids also stop at zero, so this side may end up with fewer levels than requested.
    for (int i = 0; static_cast<int>(p.bids.size()) < levels; ++i) {
        const double bid = onGrid(p.bids.rbegin()->first - step);
        if (bid <= 0 || p.bids.count(bid))
            break;
        p.bids[bid] = tidy(std::max(p.minSize, 1.0) * (1 + (i % 5)));
    }
}

// Returns null for an unknown symbol. The pointer leads into m_pairs, which is filled in the
// constructor and not added to afterwards; inserting pairs later could invalidate pointers still
// in use.
OrderEngine::Pair* OrderEngine::pair(const QString& symbol)
{
    auto it = m_pairs.find(symbol.toLower());
    return it == m_pairs.end() ? nullptr : &it.value();
}

// operator[] creates a missing coin with 0, so even a check of the balance can add an entry. Use
// the reference at once, since a later call may insert another coin and move the storage.
double& OrderEngine::balance(const QString& coin, bool available)
{
    return available ? m_available[coin] : m_total[coin];
}

json::object OrderEngine::walletObject() const
{
    json::object o;
    // m_total decides which coins are listed; one without an available entry is reported with 0
    // available.
    for (auto it = m_total.cbegin(); it != m_total.cend(); ++it) {
        o[(it.key() + QStringLiteral("_balance")).toStdString()] = tidy(it.value());
        o[(it.key() + QStringLiteral("_available")).toStdString()] = tidy(m_available.value(it.key()));
    }
    return o;
}

json::object OrderEngine::bookPartial(const QString& symbol, int levels) const
{
    json::array asks;
    json::array bids;
    const auto it = m_pairs.constFind(symbol.toLower());
    if (it != m_pairs.cend()) {
        // The maps are ordered best price first on both sides, so stopping early keeps the levels
        // nearest the spread. An unknown symbol gives a partial with two empty lists.
        for (const auto& [price, amount] : it->asks) {
            if (levels > 0 && static_cast<int>(asks.size()) >= levels)
                break;
            asks.push_back(json::array{price, amount});
        }
        for (const auto& [price, amount] : it->bids) {
            if (levels > 0 && static_cast<int>(bids.size()) >= levels)
                break;
            bids.push_back(json::array{price, amount});
        }
    }
    return json::object{{"topic", "orderbook"},
                        {"action", "partial"},
                        {"symbol", symbol.toLower().toStdString()},
                        {"data", json::object{{"bids", bids}, {"asks", asks}, {"timestamp", nowIso()}}},
                        {"time", nowSeconds()}};
}

void OrderEngine::setPushRate(const QString& symbol, int perSecond, int levels, int tradesPerSecond)
{
    // The timers stop first and the held levels go back while m_pushSymbol still names the old
    // pair. With both rates 0 this simply ends the push and leaves the book whole.
    m_pushTimer.stop();
    m_tradeTimer.stop();
    m_tradeStart.stop();
    restoreHeldLevels();
    m_pushSymbol = symbol.toLower();
    m_pushLevels = levels;
    if (Pair* p = pair(m_pushSymbol); p && levels > 0)
        deepenBook(*p, levels);
    // Evenly spaced, and the trades half a period after the partials: two streams at one rate do not arrive as
    // pairs, so a reader can tell what one message costs.
    m_pushTimer.setTimerType(Qt::PreciseTimer);
    m_tradeTimer.setTimerType(Qt::PreciseTimer);
    // Whole milliseconds: 4 a second gives 250, 3 gives 333. Above 1000 a second the division
    // yields 0, so the interval is held at 1.
    if (perSecond > 0)
        m_pushTimer.start(std::max(1, 1000 / perSecond));
    if (tradesPerSecond > 0) {
        const int period = std::max(1, 1000 / tradesPerSecond);
        if (perSecond > 0) {
            // At 4 trades a second the period is 250 and the first start waits 125. m_tradePeriod
            // may be set after start() because the timeout is delivered later, from the event
            // loop.
            m_tradeStart.start(period / 2);
            m_tradePeriod = period;
        } else {
            m_tradeTimer.start(period);
        }
    }
}

OrderEngine::Answer OrderEngine::place(const json::object& body)
{
    // The exchange refuses nulls: a client leaves an absent field out.
    for (const auto& kv : body) {
        if (kv.value().is_null())
            return error(400, "Null value is not allowed");
    }
    // Everything down to the balance checks only validates and calculates, so a refused order
    // leaves the book, the orders and the amounts untouched.
    const QString symbol = str(body, "symbol").toLower();
    const QString side = str(body, "side");
    const QString type = str(body, "type");
    const std::optional<double> size = number(body, "size");
    const std::optional<double> limit = number(body, "price");
    Pair* p = pair(symbol);
    if (!p)
        return error(400, "Invalid symbol");
    if (side != QLatin1String("buy") && side != QLatin1String("sell"))
        return error(400, "Invalid side");
    if (type != QLatin1String("limit") && type != QLatin1String("market"))
        return error(400, "Invalid order type");
    if (!size || *size <= 0)
        return error(400, "Invalid size");
    if (*size < p->minSize)
        return error(400, "Size is below the minimum");
    const bool isLimit = type == QLatin1String("limit");
    if (isLimit && (!limit || *limit <= 0))
        return error(400, "Invalid price");
    bool postOnly = false;
    if (const auto* meta = body.if_contains("meta")) {
        if (!meta->is_object())
            return error(400, "Invalid meta");
        // A `post_only` that is not a boolean counts as false rather than as an error.
        if (const auto* po = meta->as_object().if_contains("post_only"))
            postOnly = po->is_bool() && po->as_bool();
        if (postOnly && !isLimit)
            return error(400, "Post only is for limit orders only");
    }
    const bool buy = side == QLatin1String("buy");

    // What the book would fill, before anything changes.
    struct Fill
    {
        double price;
        double amount;
    };
    // The fills are planned on copies of price and amount. That lets the post-only and balance
    // checks refuse the order with nothing to undo.
    QList<Fill> fills;
    double remaining = *size;
    // Takes the smaller of the level's amount and what is still wanted. A buy of 5 against asks of
    // 2 at 100.1 and 3 at 100.2 gives two fills and leaves 0; with a limit of 100.1 it gives one
    // fill of 2 and leaves 3.
    auto take = [&](double price, double amount) {
        const double t = std::min(amount, remaining);
        fills.append({price, tidy(t)});
        remaining = tidy(remaining - t);
    };
    if (buy) {
        // Iteration runs from the cheapest ask, so the first price above the limit ends the
        // search. A market order has no price bound and stops when it is filled or the side runs
        // out.
        for (const auto& [price, amount] : p->asks) {
            if (remaining <= 0 || (isLimit && price > *limit))
                break;
            take(price, amount);
        }
    } else {
        for (const auto& [price, amount] : p->bids) {
            if (remaining <= 0 || (isLimit && price < *limit))
                break;
            take(price, amount);
        }
    }
    if (postOnly && !fills.isEmpty())
        return error(400, "Post only order would be filled");

    double cost = 0;
    double filled = 0;
    for (const Fill& f : fills) {
        cost += f.price * f.amount;
        filled += f.amount;
    }
    cost = tidy(cost);
    filled = tidy(filled);
    // What a market order cannot fill is dropped; only a limit order leaves a remainder in the
    // book.
    const double resting = isLimit ? remaining : 0;
    // The filled part is reserved at its real cost and the rest at the limit. A buy of 5 at 100.1
    // that fills 2 needs 200.2 + 3 * 100.1 = 500.5 available.
    const double heldQuote = buy ? tidy(cost + resting * limit.value_or(0)) : 0;
    const double heldBase = buy ? 0 : tidy(filled + resting);
    if (buy && heldQuote > balance(p->quote, true))
        return error(400, "Insufficient balance");
    if (!buy && heldBase > balance(p->base, true))
        return error(400, "Insufficient balance");

    // Apply: the book, the balances, the order.
    for (const Fill& f : fills) {
        if (buy) {
            // find() needs no end check: the fill prices were copied from these very keys and the
            // book has not changed since. An emptied level must go, because the best price is read
            // from begin().
            auto it = p->asks.find(f.price);
            it->second = tidy(it->second - f.amount);
            if (it->second <= 0)
                p->asks.erase(it);
        } else {
            auto it = p->bids.find(f.price);
            it->second = tidy(it->second - f.amount);
            if (it->second <= 0)
                p->bids.erase(it);
        }
    }
    if (buy) {
        // Available drops by the whole reservation and total only by what was paid. In the example
        // above that is 500.5 and 200.2; the 300.3 between them stays reserved until cancel()
        // releases it.
        balance(p->quote, true) = tidy(balance(p->quote, true) - heldQuote);
        balance(p->quote, false) = tidy(balance(p->quote, false) - cost);
        balance(p->base, true) = tidy(balance(p->base, true) + filled);
        balance(p->base, false) = tidy(balance(p->base, false) + filled);
    } else {
        balance(p->base, true) = tidy(balance(p->base, true) - heldBase);
        balance(p->base, false) = tidy(balance(p->base, false) - filled);
        balance(p->quote, true) = tidy(balance(p->quote, true) + cost);
        balance(p->quote, false) = tidy(balance(p->quote, false) + cost);
    }
    // The remainder joins whatever amount is already at that price, as a level keeps no record of
    // whose orders it holds. operator[] starts a new level at 0.
    if (resting > 0) {
        if (buy)
            p->bids[*limit] = tidy(p->bids[*limit] + resting);
        else
            p->asks[*limit] = tidy(p->asks[*limit] + resting);
    }

    // For a size of 5: nothing filled is "new", 2 is "pfilled" and 5 is "filled".
    const QString status =
        filled <= 0 ? QStringLiteral("new") : (filled < *size ? QStringLiteral("pfilled") : QStringLiteral("filled"));
    // A limit order reports its limit as the price, a market order its average: 2 at 100.1 and 3
    // at 100.2 cost 500.8, so 100.16. The id counter is shared with execute().
    json::object order{
        {"id", QStringLiteral("sim-order-%1").arg(m_nextId++).toStdString()},
        {"side", side.toStdString()},
        {"symbol", symbol.toStdString()},
        {"type", type.toStdString()},
        {"size", *size},
        {"filled", filled},
        {"price", isLimit ? *limit : (filled > 0 ? tidy(cost / filled) : 0.0)},
        {"stop", body.contains("stop") ? body.at("stop") : json::value(nullptr)},
        {"status", status.toStdString()},
        {"fee", 0},
        {"fee_coin", (buy ? p->base : p->quote).toStdString()},
        {"fee_structure", json::object{{"maker", 0.1}, {"taker", 0.1}}},
        {"created_by", 1},
        {"created_at", nowIso()},
        {"updated_at", nowIso()},
        {"meta", postOnly ? json::value(json::object{{"post_only", true}}) : json::value(json::object{})}};
    // The stored JSON is the only record of an open order. cancel() reads side, price, size and
    // filled back from it, so those keys must stay in step.
    if (resting > 0 && isLimit)
        m_open.append(order);

    json::array fillList;
    for (const Fill& f : fills)
        fillList.push_back(json::object{{"price", f.price}, {"amount", f.amount}});
    pushAfterChange(symbol, order, QStringLiteral("insert"), fillList);
    return Answer{200, order};
}

// Hands m_owner to the stream along with the message; the public topics are pushed without it.
void OrderEngine::pushOwn(const json::object& message)
{
    if (m_stream)
        m_stream->push(QString::fromStdString(json::serialize(message)), m_owner);
}

// Call this after the book and balances have changed, since the wallet and book messages are built
// from the current state. `order` must carry id, side and fee_coin whenever there are fills,
// because at() throws on a missing key.
void OrderEngine::pushAfterChange(const QString& symbol, const json::object& order, const QString& action,
                                  const json::array& fills)
{
    auto push = [this](const json::object& message) {
        m_stream->push(QString::fromStdString(json::serialize(message)));
    };
    const std::string sym = symbol.toStdString();
    pushOwn(json::object{{"topic", "order"},
                         {"action", action.toStdString()},
                         {"user_id", 1},
                         {"symbol", sym},
                         {"data", json::array{order}},
                         {"time", nowSeconds()}});
    // Each fill goes out twice: to the account with its order id and fee coin, and to the public
    // with size, price, side and time only. cancel() passes no fills and skips both.
    if (!fills.empty()) {
        json::array userTrades;
        json::array trades;
        for (const json::value& f : fills) {
            const json::object& fill = f.as_object();
            userTrades.push_back(json::object{{"size", fill.at("amount")},
                                              {"price", fill.at("price")},
                                              {"side", order.at("side")},
                                              {"symbol", sym},
                                              {"order_id", order.at("id")},
                                              {"fee_coin", order.at("fee_coin")},
                                              {"fee", 0},
                                              {"timestamp", nowIso()}});
            trades.push_back(json::object{{"size", fill.at("amount")},
                                          {"price", fill.at("price")},
                                          {"side", order.at("side")},
                                          {"timestamp", nowIso()}});
        }
        pushOwn(json::object{{"topic", "usertrade"},
                             {"action", "insert"},
                             {"user_id", 1},
                             {"symbol", sym},
                             {"data", userTrades},
                             {"time", nowSeconds()}});
        push(json::object{
            {"topic", "trade"}, {"action", "insert"}, {"symbol", sym}, {"data", trades}, {"time", nowSeconds()}});
    }
    pushOwn(json::object{
        {"topic", "wallet"}, {"action", "partial"}, {"user_id", 1}, {"data", walletObject()}, {"time", nowSeconds()}});
    // No depth is given, so the whole book is sent, whatever depth the steady push uses.
    push(bookPartial(symbol));
}

// Settles at the quoted amounts without consulting the book, so no level changes and the order
// does not enter m_open.
OrderEngine::Answer OrderEngine::execute(const Quote& quote)
{
    const QString spending = quote.spending.toLower();
    const QString receiving = quote.receiving.toLower();
    if (spending.isEmpty() || receiving.isEmpty() || spending == receiving || quote.spent <= 0 || quote.received <= 0)
        return error(400, "Invalid token");
    // The pair the two coins make, in the catalogue's order; without one the received coin is taken as the base.
    QString symbol = receiving + QLatin1Char('-') + spending;
    bool buy = true;
    // If the catalogue has btc-usdt, spending usdt for btc finds it directly and is a buy.
    // Spending btc for usdt first tries usdt-btc, then the reverse, and becomes a sell.
    if (!pair(symbol) && pair(spending + QLatin1Char('-') + receiving)) {
        symbol = spending + QLatin1Char('-') + receiving;
        buy = false;
    }
    if (quote.spent > balance(spending, true))
        return error(400, "Insufficient balance");
    // Total and available move by the same amounts, as the trade is complete at once and nothing
    // stays reserved.
    balance(spending, true) = tidy(balance(spending, true) - quote.spent);
    balance(spending, false) = tidy(balance(spending, false) - quote.spent);
    balance(receiving, true) = tidy(balance(receiving, true) + quote.received);
    balance(receiving, false) = tidy(balance(receiving, false) + quote.received);

    // Size is in the base coin and value in the quote coin. Spending 100 usdt for 0.002 btc, or
    // the reverse, gives a price of 50000 either way. The check for amounts above zero keeps the
    // division valid.
    const double size = buy ? quote.received : quote.spent;
    const double value = buy ? quote.spent : quote.received;
    const double price = value / size;
    json::object order{{"id", QStringLiteral("sim-order-%1").arg(m_nextId++).toStdString()},
                       {"side", buy ? "buy" : "sell"},
                       {"symbol", symbol.toStdString()},
                       {"type", "market"},
                       {"size", size},
                       {"filled", size},
                       {"price", price},
                       {"average", price},
                       {"status", "filled"},
                       {"fee", 0},
                       {"fee_coin", receiving.toStdString()},
                       {"fee_structure", json::object{{"maker", 0.1}, {"taker", 0.1}}},
                       {"created_by", 1},
                       {"created_at", nowIso()},
                       {"updated_at", nowIso()},
                       {"meta", json::object{}}};
    pushAfterChange(symbol, order, QStringLiteral("insert"),
                    json::array{json::object{{"price", price}, {"amount", size}}});
    return Answer{200, order};
}

// Undoes the resting part of place(): the amount leaves the book and its reservation returns to
// available. Totals stay as they are, since the unfilled part never reduced them.
OrderEngine::Answer OrderEngine::cancel(const QString& orderId)
{
    if (orderId.isEmpty())
        return error(400, "order_id is required");
    for (qsizetype i = 0; i < m_open.size(); ++i) {
        if (str(m_open[i], "id") != orderId)
            continue;
        // Removing an element inside the loop works here because the function returns in this same
        // pass.
        json::object order = m_open.takeAt(i);
        Pair* p = pair(str(order, "symbol"));
        const bool buy = str(order, "side") == QLatin1String("buy");
        const double price = number(order, "price").value_or(0);
        const double rest = tidy(number(order, "size").value_or(0) - number(order, "filled").value_or(0));
        if (p) {
            if (buy) {
                // The level can be absent, for instance while moveBook() holds it, so end() is
                // tested first. The condition also stores the reduced amount and erases the level
                // once nothing is left.
                auto it = p->bids.find(price);
                if (it != p->bids.end() && (it->second = tidy(it->second - rest)) <= 0)
                    p->bids.erase(it);
                // A buy was reserved at its limit, so the same product is released: 3 left at
                // 100.1 gives back 300.3. A sell gets its base amount back.
                balance(p->quote, true) = tidy(balance(p->quote, true) + rest * price);
            } else {
                auto it = p->asks.find(price);
                if (it != p->asks.end() && (it->second = tidy(it->second - rest)) <= 0)
                    p->asks.erase(it);
                balance(p->base, true) = tidy(balance(p->base, true) + rest);
            }
        }
        order["status"] = "canceled";
        order["updated_at"] = nowIso();
        pushAfterChange(str(order, "symbol"), order, QStringLiteral("update"), {});
        return Answer{200, order};
    }
    return error(404, "Order not found");
}

OrderEngine::Answer OrderEngine::cancelAll(const QString& symbol)
{
    if (symbol.trimmed().isEmpty())
        return error(400, "symbol is required");
    // The ids are collected first because cancel() removes entries from m_open, which would upset
    // a loop running over it.
    QStringList ids;
    for (const json::object& o : m_open) {
        if (str(o, "symbol").compare(symbol, Qt::CaseInsensitive) == 0)
            ids << str(o, "id");
    }
    // Each cancel() pushes its own messages. With no matching order the answer is still 200, with
    // an empty list.
    json::array cancelled;
    for (const QString& id : ids)
        cancelled.push_back(cancel(id).body);
    // The exchange answers with the bare list.
    return Answer{200, cancelled};
}

// Works from the catalogue's tickers rather than the live books, so orders placed here do not move
// these prices.
OrderEngine::Answer OrderEngine::prices(const QString& assets, const QString& quote) const
{
    if (assets.trimmed().isEmpty())
        return error(400, "assets is required");
    const QString q = quote.isEmpty() ? QStringLiteral("usdt") : quote.toLower();
    const json::object& tickers = demo::tickers();
    auto usdtPrice = [&tickers](const QString& coin) -> double {
        if (coin == QLatin1String("usdt"))
            return 1;
        if (const auto* t = tickers.if_contains((coin + QStringLiteral("-usdt")).toStdString()); t && t->is_object())
            return number(t->as_object(), "close").value_or(0);
        return 0;
    };
    // Both coins are valued in usdt and divided: 50000 for the asset and 2500 for the quote give
    // 20. A quote without a usdt ticker counts as 0, and the test below then answers 0 instead of
    // dividing by it.
    const double quoteInUsdt = usdtPrice(q);
    json::object out;
    for (const QString& coin : assets.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const double v = quoteInUsdt > 0 ? tidy(usdtPrice(coin.toLower()) / quoteInUsdt) : 0;
        // The key keeps the caller's spelling although the lookup is in lower case, so a caller
        // must read the answer with the same text it sent.
        out[coin.toStdString()] = v;
    }
    return Answer{200, out};
}

QList<OrderEngine::DustTrade> OrderEngine::convertDust(const QStringList& coins, const QString& base, bool apply)
{
    QList<DustTrade> out;
    const QString quote = base.toLower();
    for (const QString& raw : coins) {
        const QString coin = raw.toLower();
        const double size = m_total.value(coin, 0);
        // Skips the target coin itself and anything without a positive balance; the negated form
        // also turns away NaN.
        if (coin == quote || !(size > 0))
            continue;
        // The coin is already in lower case, so the key in the answer matches the lookup that
        // follows.
        const Answer priced = prices(coin, quote);
        double price = 0;
        if (priced.body.is_object())
            if (const auto* v = priced.body.as_object().if_contains(coin.toStdString()); v && v->is_number())
                price = v->to_number<double>();
        out << DustTrade{coin, size, price};
        if (apply) {
            // With `apply`, a coin listed twice is converted once, since its total is 0 the second
            // time round.
            m_total[coin] = 0;
            m_available[coin] = 0;
            // A balance of 4 at a price of 0.5 adds 2 to the target coin. The sums are not rounded
            // here; walletObject() tidies them when they are sent.
            m_total[quote] += size * price;
            m_available[quote] += size * price;
        }
    }
    // One wallet message covers the whole batch, and none is sent if no coin qualified.
    if (apply && !out.isEmpty())
        pushOwn(json::object{{"topic", "wallet"},
                             {"action", "partial"},
                             {"user_id", 1},
                             {"data", walletObject()},
                             {"time", nowSeconds()}});
    return out;
}

// Answers follow the order of the args. An arg that matches no topic here is passed over without a
// message.
QStringList OrderEngine::partialsFor(const QStringList& args, bool signedIn) const
{
    QStringList out;
    auto add = [&out](const json::object& message) { out << QString::fromStdString(json::serialize(message)); };
    for (const QString& arg : args) {
        // A guest's socket hears the market, never an account.
        if (!signedIn && (arg == QLatin1String("wallet") || arg == QLatin1String("order")))
            continue;
        if (arg == QLatin1String("wallet")) {
            add(json::object{{"topic", "wallet"},
                             {"action", "partial"},
                             {"user_id", 1},
                             {"data", walletObject()},
                             {"time", nowSeconds()}});
        } else if (arg == QLatin1String("order")) {
            json::array orders;
            for (const json::object& o : m_open)
                orders.push_back(o);
            add(json::object{
                {"topic", "order"}, {"action", "partial"}, {"user_id", 1}, {"data", orders}, {"time", nowSeconds()}});
        } else if (arg == QLatin1String("trade")) {
            // Two recent trades per pair at the touch, oldest last.
            const std::string stamp = nowIso();
            // In the catalogue's pair order, the same on every run.
            for (const auto& entry : demo::constants().at("pairs").as_object()) {
                const QString code = QString::fromStdString(std::string(entry.key())).toLower();
                // The outer loop walks the catalogue because a QHash has no dependable order;
                // m_pairs is used just for the lookup.
                const auto it = m_pairs.constFind(code);
                if (it == m_pairs.cend())
                    continue;
                const Pair& p = it.value();
                json::array trades;
                if (!p.asks.empty())
                    trades.push_back(json::object{{"size", p.asks.begin()->second},
                                                  {"price", p.asks.begin()->first},
                                                  {"side", "buy"},
                                                  {"timestamp", stamp}});
                if (!p.bids.empty())
                    trades.push_back(json::object{{"size", p.bids.begin()->second},
                                                  {"price", p.bids.begin()->first},
                                                  {"side", "sell"},
                                                  {"timestamp", stamp}});
                add(json::object{{"topic", "trade"},
                                 {"action", "partial"},
                                 {"symbol", code.toStdString()},
                                 {"data", trades},
                                 {"time", nowSeconds()}});
            }
        } else if (arg.startsWith(QLatin1String("orderbook:"))) {
            // "orderbook:" is 10 characters long, so mid(10) leaves the pair code. An unknown pair
            // gets no message, whereas bookPartial() on its own would return an empty book.
            const QString symbol = arg.mid(10);
            if (m_pairs.contains(symbol.toLower()))
                add(bookPartial(symbol));
        }
    }
    return out;
}

} // namespace sim
