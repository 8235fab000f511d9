/*
 * Turns stream messages about orders, trades, the user's own trades and deposits into records, and
 * all but the deposits back into JSON. Static field tables drive both directions; for the order
 * and own-trade envelopes, fromJson then adds the raw CSV bytes, which have no table entry. Those
 * two envelopes keep their lists as read and drop repeated entries in data(), in copyWith and when
 * writing JSON. For single orders there are helpers that lay an update over an older state and
 * that pick and sort the open ones.
 */
#include "features/home/model/stream_records.h"

#include "core/base/clock.h"
#include "features/home/model/record_support.h"

#include <QHashFunctions>
#include <QSet>

#include <algorithm>

namespace mirvex {

using namespace records;

namespace {

// Keeps the first of each group of equal items and the order of the rest, so A, B, A becomes A, B.
// It needs only operator==, but compares each item with those already kept, so the time grows with
// the square of the length.
template <class T> QList<T> distinct(const QList<T>& items)
{
    QList<T> out;
    out.reserve(items.size());
    for (const auto& i : items) {
        if (!out.contains(i))
            out << i;
    }
    return out;
}

// The same in O(n), for records with a hash: the own trades run to a thousand.
template <class T> QList<T> distinctByHash(const QList<T>& items)
{
    QList<T> out;
    out.reserve(items.size());
    // The set answers the lookups and the list keeps the order, which a QSet does not have. This
    // needs a qHash that gives equal items equal hashes; otherwise repeats would slip through.
    QSet<T> seen;
    seen.reserve(items.size());
    for (const auto& i : items) {
        if (!seen.contains(i)) {
            seen.insert(i);
            out << i;
        }
    }
    return out;
}

// Order and repeats do not count: A, A, B matches B, A. Both directions are needed, since A
// against A, B passes the first check and fails only the second. The cost grows with the product
// of the two lengths.
template <class T> bool sameSet(const QList<T>& a, const QList<T>& b)
{
    return std::all_of(a.cbegin(), a.cend(), [&b](const T& x) { return b.contains(x); }) &&
           std::all_of(b.cbegin(), b.cend(), [&a](const T& x) { return a.contains(x); });
}

// "list" is kept only when it is present and a JSON text.
std::optional<QString> textOnly(const json::object& o, std::string_view key)
{
    const json::value& v = BaseModel::field(o, key);
    if (v.is_string())
        return fromJsonString(v.as_string());
    return std::nullopt;
}

// Tests presence, not value, so an update of 0 or an empty string replaces the old value. An
// absent value never clears an old one.
template <class T> std::optional<T> pick(const std::optional<T>& update, const std::optional<T>& old)
{
    return update ? update : old;
}

} // namespace

const FieldTable<OrderFees>& OrderFees::fields()
{
    using T = OrderFees;
    static const FieldTable<T> table{field(-1, "maker", &T::maker), field(-1, "taker", &T::taker)};
    return table;
}

OrderFees OrderFees::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object OrderFees::toJson() const
{
    return fields().toJson(*this);
}

const FieldTable<OrderResponseData>& OrderResponseData::fields()
{
    using T = OrderResponseData;
    // The members are optional so that a key missing from a partial update can be told from a
    // zero; mergeWith depends on this. A member added here needs a line there too.
    static const FieldTable<T> table{
        field(-1, "id", &T::id),
        field(-1, "side", &T::side),
        field(-1, "symbol", &T::symbol),
        field(-1, "type", &T::type),
        field(-1, "size", &T::size),
        field(-1, "filled", &T::filled),
        field(-1, "price", &T::price),
        field(-1, "stop", &T::stop),
        field(-1, "status", &T::status),
        field(-1, "fee", &T::fee),
        field(-1, "fee_coin", &T::feeCoin),
        jsonNested(-1, "fee_structure", &T::feeStructure),
        field(-1, "created_by", &T::createdBy),
        field(-1, "created_at", &T::createdAt).to(&primitiveDate),
        field(-1, "updated_at", &T::updatedAt).to(&primitiveDate),
        field(-1, "method", &T::method),
        field(-1, "average", &T::average),
    };
    return table;
}

OrderResponseData OrderResponseData::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object OrderResponseData::toJson() const
{
    return fields().toJson(*this);
}

OrderResponseData OrderResponseData::copyWith(std::optional<QDateTime> newCreatedAt,
                                              std::optional<double> newPrice) const
{
    OrderResponseData d = *this;
    // An empty argument keeps the current value, so neither the date nor the price can be cleared
    // through this method.
    if (newCreatedAt)
        d.createdAt = std::move(newCreatedAt);
    if (newPrice)
        d.price = newPrice;
    return d;
}

OrderResponseData OrderResponseData::mergeWith(const OrderResponseData& u) const
{
    // Starts from an empty record, so a field without a line below would be lost from each merged
    // order. Example: an old order with price 100 and filled 0.2, merged with an update that has
    // only filled 0.5, gives price 100 and filled 0.5.
    OrderResponseData d;
    d.id = pick(u.id, id);
    d.side = pick(u.side, side);
    d.symbol = pick(u.symbol, symbol);
    d.type = pick(u.type, type);
    d.size = pick(u.size, size);
    d.filled = pick(u.filled, filled);
    d.price = pick(u.price, price);
    d.stop = pick(u.stop, stop);
    d.status = pick(u.status, status);
    d.fee = pick(u.fee, fee);
    d.feeCoin = pick(u.feeCoin, feeCoin);
    // The fee structure is taken whole from one side; maker and taker are not merged one by one.
    d.feeStructure = pick(u.feeStructure, feeStructure);
    d.createdBy = pick(u.createdBy, createdBy);
    d.createdAt = pick(u.createdAt, createdAt);
    d.updatedAt = pick(u.updatedAt, updatedAt);
    d.method = pick(u.method, method);
    d.average = pick(u.average, average);
    return d;
}

bool OrderResponseData::isNewOrder() const
{
    // Both states count as open, and filtered() relies on this to leave out orders with another
    // status.
    return sameIgnoringCase(status, QLatin1String("new")) || sameIgnoringCase(status, QLatin1String("pfilled"));
}

bool OrderResponseData::isBuy() const
{
    // Ignores case, unlike TradeData::isBuy, which accepts only the exact text "buy".
    return sameIgnoringCase(side, QLatin1String("buy"));
}

QList<OrderResponseData> OrderResponseExt::filtered(const QList<OrderResponseData>& orders,
                                                    const std::optional<QString>& symbol)
{
    QList<OrderResponseData> out;
    for (const auto& o : orders) {
        if (o.isNewOrder() && (!symbol || sameIgnoringCase(o.symbol, symbol)))
            out << o;
    }
    // The time is read once, before sorting. An order without a creation date counts as created
    // now, so it comes ahead of orders with past dates. Calling the clock inside the comparison
    // would let the same order change its value during the sort, which std::stable_sort does not
    // allow. Orders with equal dates keep their incoming order.
    const QDateTime now = Clock::now();
    std::stable_sort(out.begin(), out.end(), [&now](const OrderResponseData& a, const OrderResponseData& b) {
        return a.createdAt.value_or(now) > b.createdAt.value_or(now);
    });
    return out;
}

namespace {

// "list" is read as it came (a JSON text only) and written back under "csv_string".
std::optional<QString> listText(const json::object& o)
{
    return textOnly(o, "list");
}

std::optional<QByteArray> listBytes(const json::object& o)
{
    const json::value& v = BaseModel::field(o, "list");
    if (!v.is_string())
        return std::nullopt;
    // Copies the bytes straight from the JSON string, without going through QString. The copy owns
    // its data, so it can outlive the JSON object.
    return QByteArray(v.as_string().data(), static_cast<qsizetype>(v.as_string().size()));
}

// The orders arrive as a list or as one order.
QList<OrderResponseData> ordersOf(const json::value& data)
{
    // Only an array is read as a list. Anything else is handled as a single order, and the result
    // then has one element.
    if (data.is_array())
        return BaseModel::embeddedListFromJson(data, OrderResponseData{});
    return {BaseModel::embeddedModelFromJson(data, OrderResponseData{})};
}

} // namespace

// The envelope is shared by the user's own stream messages (orders and user trades).
const FieldTable<OrderStreamResponse>& OrderStreamResponse::fields()
{
    using T = OrderStreamResponse;
    static const FieldTable<T> table{
        field(0, "topic", &T::topic),
        field(1, "action", &T::action),
        field(2, "user_id", &T::userId),
        records::jsonList(3, "data", &T::orders).from(&ordersOf).to([](const QList<OrderResponseData>& v) {
            // Repeats are dropped from the written JSON only; the orders member still holds them.
            return json::value(BaseModel::embeddedListToJson(distinct(v)));
        }),
        field(4, "time", &T::time),
        field(5, "storedDate", &T::storedDate),
        field(6, "count", &T::count).to(&primitiveInt),
        field(7, "csv_string", &T::list).fromObject(&listText),
        field(8, "symbol", &T::symbol),
    };
    return table;
}

OrderStreamResponse OrderStreamResponse::fromJson(const json::object& o)
{
    OrderStreamResponse r = fields().fromJson(o);
    // The table has no entry for csv, so it is filled here from the same "list" key. It stays
    // empty unless that key holds a JSON string.
    r.csv = listBytes(o);
    return r;
}

json::object OrderStreamResponse::toJson() const
{
    return fields().toJson(*this);
}

QList<OrderResponseData> OrderStreamResponse::data() const
{
    // The list is built anew on each call, so a caller that needs it more than once should keep
    // the result.
    return distinct(orders);
}

OrderStreamResponse OrderStreamResponse::copyWith(const QList<OrderResponseData>& newOrders) const
{
    // Starts from a full copy, so everything but the orders stays as it was, including count,
    // which is not adjusted to the new list.
    OrderStreamResponse r = *this;
    r.orders = distinct(newOrders);
    return r;
}

const FieldTable<TradeData>& TradeData::fields()
{
    using T = TradeData;
    static const FieldTable<T> table{
        field(0, "size", &T::size),
        field(1, "price", &T::price),
        field(2, "side", &T::side),
        field(3, "timestamp", &T::timestamp).to(&primitiveDate),
    };
    return table;
}

TradeData TradeData::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object TradeData::toJson() const
{
    return fields().toJson(*this);
}

double TradeListExtension::maxSize(const QList<TradeData>& trades)
{
    // Starting from 0 makes 0 the answer for an empty list, and a trade without a size counts as
    // 0. Sizes 0.5, none and 2 give 2.
    double best = 0;
    for (const auto& t : trades)
        best = std::max(best, t.size.value_or(0.0));
    return best;
}

const FieldTable<TradeResponse>& TradeResponse::fields()
{
    using T = TradeResponse;
    // No step for dropping repeats is set on "data" here, unlike in the order and own-trade
    // envelopes.
    static const FieldTable<T> table{
        field(0, "topic", &T::topic),         field(1, "action", &T::action), field(2, "symbol", &T::symbol),
        records::list(3, "data", &T::trades), field(4, "time", &T::time),     field(5, "storedDate", &T::storedDate),
    };
    return table;
}

TradeResponse TradeResponse::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object TradeResponse::toJson() const
{
    return fields().toJson(*this);
}

const FieldTable<UsertradeData>& UsertradeData::fields()
{
    using T = UsertradeData;
    static const FieldTable<T> table{
        field(-1, "size", &T::size),        field(-1, "price", &T::price),
        field(-1, "side", &T::side),        field(-1, "symbol", &T::symbol),
        field(-1, "order_id", &T::orderId), field(-1, "fee", &T::fee),
        field(-1, "fee_coin", &T::feeCoin), field(-1, "timestamp", &T::timestamp).to(&primitiveDate),
    };
    return table;
}

UsertradeData UsertradeData::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object UsertradeData::toJson() const
{
    return fields().toJson(*this);
}

const FieldTable<UserTradeResponse>& UserTradeResponse::fields()
{
    using T = UserTradeResponse;
    static const FieldTable<T> table{
        field(-1, "topic", &T::topic),
        field(-1, "action", &T::action),
        field(-1, "user_id", &T::userId),
        records::jsonList(-1, "data", &T::trades).to([](const QList<UsertradeData>& v) {
            // Uses the pairwise distinct, which yields the same list as the hashed one behind
            // data(): the first of equal trades, in list order.
            return json::value(BaseModel::embeddedListToJson(distinct(v)));
        }),
        field(-1, "time", &T::time),
        field(-1, "storedDate", &T::storedDate),
        field(-1, "count", &T::count).to(&primitiveInt),
        field(-1, "csv_string", &T::list).fromObject(&listText),
        field(-1, "symbol", &T::symbol),
    };
    return table;
}

UserTradeResponse UserTradeResponse::fromJson(const json::object& o)
{
    UserTradeResponse r = fields().fromJson(o);
    // As with orders, the raw bytes are added after the table has run, because they have no entry
    // in it.
    r.csv = listBytes(o);
    return r;
}

json::object UserTradeResponse::toJson() const
{
    return fields().toJson(*this);
}

bool UserTradeResponse::operator==(const UserTradeResponse& b) const
{
    // The cheap comparisons of topic, action and user id come first, so sameSet, the costly part,
    // runs only when those agree.
    return topic == b.topic && action == b.action && userId == b.userId && sameSet(trades, b.trades) &&
           time == b.time && count == b.count && list == b.list && symbol == b.symbol;
}

// Uses five of the eight fields that operator== compares. Equal trades therefore get equal hashes,
// as QSet requires, while trades that differ only in symbol, fee or fee coin share a hash and are
// told apart by operator==. Missing numbers and dates are hashed as -1, missing texts as an empty
// string; a clash with a real value costs only one more comparison. A field may be added here only
// if operator== compares it too.
size_t qHash(const UsertradeData& trade, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, trade.size.value_or(-1.0));
    seed = combine(seed, trade.price.value_or(-1.0));
    seed = combine(seed, trade.side.value_or(QString()));
    seed = combine(seed, trade.timestamp ? trade.timestamp->toMSecsSinceEpoch() : qint64(-1));
    seed = combine(seed, trade.orderId.value_or(QString()));
    return seed;
}

QList<UsertradeData> UserTradeResponse::data() const
{
    return distinctByHash(trades);
}

UserTradeResponse UserTradeResponse::copyWith(const QList<UsertradeData>& newTrades) const
{
    UserTradeResponse r = *this;
    // Repeats are removed on the way in, so the new record's trades member holds none, while one
    // filled by fromJson may.
    r.trades = distinctByHash(newTrades);
    return r;
}

const FieldTable<DepositNotification>& DepositNotification::fields()
{
    using T = DepositNotification;
    static const FieldTable<T> table{
        field(-1, "amount", &T::amount),
        field(-1, "currency", &T::currency),
        field(-1, "status", &T::status),
    };
    return table;
}

// The fields sit under "data" when the message has it.
DepositNotification DepositNotification::fromJson(const json::object& o)
{
    // Once the key is present, the outer fields are no longer looked at. A "data" that is not an
    // object is read as an empty one, so {"data": null, "amount": 5} does not yield the 5.
    if (const auto it = o.find("data"); it != o.end())
        return fields().fromJson(it->value().is_object() ? it->value().as_object() : json::object{});
    return fields().fromJson(o);
}

} // namespace mirvex
