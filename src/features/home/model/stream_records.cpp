#include "features/home/model/stream_records.h"

#include "core/base/clock.h"
#include "features/home/model/record_support.h"

#include <algorithm>

namespace mirvex {

using namespace records;

namespace {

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

template <class T> std::optional<T> pick(const std::optional<T>& update, const std::optional<T>& old)
{
    return update ? update : old;
}

} // namespace

OrderFees OrderFees::fromJson(const json::object& o)
{
    return OrderFees{BaseModel::getWithDefault<double>(BaseModel::field(o, "maker"), 0.0),
                     BaseModel::getWithDefault<double>(BaseModel::field(o, "taker"), 0.0)};
}

json::object OrderFees::toJson() const
{
    json::object o;
    o["maker"] = maker;
    o["taker"] = taker;
    return o;
}

OrderResponseData OrderResponseData::fromJson(const json::object& o)
{
    OrderResponseData d;
    d.id = readText(o, "id");
    d.side = readText(o, "side");
    d.symbol = readText(o, "symbol");
    d.type = readText(o, "type");
    d.size = read<double>(o, "size");
    d.filled = read<double>(o, "filled");
    d.price = read<double>(o, "price");
    d.stop = read<double>(o, "stop");
    d.status = readText(o, "status");
    d.fee = read<double>(o, "fee");
    d.feeCoin = readText(o, "fee_coin");
    d.feeStructure = BaseModel::embeddedModelFromJson(BaseModel::field(o, "fee_structure"), OrderFees{});
    d.createdBy = read<qint64>(o, "created_by");
    d.createdAt = read<QDateTime>(o, "created_at");
    d.updatedAt = read<QDateTime>(o, "updated_at");
    d.method = readText(o, "method");
    d.average = read<double>(o, "average");
    return d;
}

json::object OrderResponseData::toJson() const
{
    json::object o;
    o["id"] = toJsonValue(id);
    o["side"] = toJsonValue(side);
    o["symbol"] = toJsonValue(symbol);
    o["type"] = toJsonValue(type);
    o["size"] = toJsonValue(size);
    o["filled"] = toJsonValue(filled);
    o["price"] = toJsonValue(price);
    o["stop"] = toJsonValue(stop);
    o["status"] = toJsonValue(status);
    o["fee"] = toJsonValue(fee);
    o["fee_coin"] = toJsonValue(feeCoin);
    o["fee_structure"] = feeStructure ? json::value(feeStructure->toJson()) : json::value(nullptr);
    o["created_by"] = toJsonValue(createdBy);
    o["created_at"] = BaseModel::primitiveToJson(createdAt);
    o["updated_at"] = BaseModel::primitiveToJson(updatedAt);
    o["method"] = toJsonValue(method);
    o["average"] = toJsonValue(average);
    return o;
}

OrderResponseData OrderResponseData::copyWith(std::optional<QDateTime> newCreatedAt,
                                              std::optional<double> newPrice) const
{
    OrderResponseData d = *this;
    if (newCreatedAt)
        d.createdAt = std::move(newCreatedAt);
    if (newPrice)
        d.price = newPrice;
    return d;
}

OrderResponseData OrderResponseData::mergeWith(const OrderResponseData& u) const
{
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
    return sameIgnoringCase(status, QLatin1String("new")) || sameIgnoringCase(status, QLatin1String("pfilled"));
}

bool OrderResponseData::isBuy() const
{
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
    const QDateTime now = Clock::now();
    std::stable_sort(out.begin(), out.end(), [&now](const OrderResponseData& a, const OrderResponseData& b) {
        return a.createdAt.value_or(now) > b.createdAt.value_or(now);
    });
    return out;
}

namespace {

// The envelope shared by the user's own stream messages (orders and user trades).
template <class R> void readUserEnvelope(const json::object& o, R& r)
{
    r.topic = readText(o, "topic");
    r.action = readText(o, "action");
    r.userId = readText(o, "user_id");
    r.time = read<qint64>(o, "time");
    r.storedDate = read<QDateTime>(o, "storedDate");
    r.count = read<qint64>(o, "count");
    r.list = textOnly(o, "list");
    r.symbol = readText(o, "symbol");
}

template <class R> json::object writeUserEnvelope(const R& r, json::array data)
{
    json::object o;
    o["topic"] = toJsonValue(r.topic);
    o["action"] = toJsonValue(r.action);
    o["user_id"] = toJsonValue(r.userId);
    o["data"] = std::move(data);
    o["time"] = toJsonValue(r.time);
    o["storedDate"] = isoDate(r.storedDate);
    o["count"] = BaseModel::primitiveToJson(r.count);
    o["csv_string"] = toJsonValue(r.list);
    o["symbol"] = toJsonValue(r.symbol);
    return o;
}

} // namespace

OrderStreamResponse OrderStreamResponse::fromJson(const json::object& o)
{
    OrderStreamResponse r;
    const json::value& data = BaseModel::field(o, "data");
    readUserEnvelope(o, r);
    if (data.is_array())
        r.orders = BaseModel::embeddedListFromJson(data, OrderResponseData{});
    else
        r.orders = {BaseModel::embeddedModelFromJson(data, OrderResponseData{})};
    return r;
}

json::object OrderStreamResponse::toJson() const
{
    return writeUserEnvelope(*this, BaseModel::embeddedListToJson(data()));
}

QList<OrderResponseData> OrderStreamResponse::data() const
{
    return distinct(orders);
}

OrderStreamResponse OrderStreamResponse::copyWith(const QList<OrderResponseData>& newOrders) const
{
    OrderStreamResponse r = *this;
    r.orders = distinct(newOrders);
    return r;
}

TradeData TradeData::fromJson(const json::object& o)
{
    return TradeData{read<double>(o, "size"), read<double>(o, "price"), readText(o, "side"),
                     read<QDateTime>(o, "timestamp")};
}

json::object TradeData::toJson() const
{
    json::object o;
    o["size"] = toJsonValue(size);
    o["price"] = toJsonValue(price);
    o["side"] = toJsonValue(side);
    o["timestamp"] = BaseModel::primitiveToJson(timestamp);
    return o;
}

double TradeListExtension::maxSize(const QList<TradeData>& trades)
{
    double best = 0;
    for (const auto& t : trades)
        best = std::max(best, t.size.value_or(0.0));
    return best;
}

TradeResponse TradeResponse::fromJson(const json::object& o)
{
    TradeResponse r;
    r.topic = readText(o, "topic");
    r.action = readText(o, "action");
    r.symbol = readText(o, "symbol");
    r.trades = BaseModel::embeddedListFromJson(BaseModel::field(o, "data"), TradeData{});
    r.time = read<qint64>(o, "time");
    r.storedDate = read<QDateTime>(o, "storedDate");
    return r;
}

json::object TradeResponse::toJson() const
{
    json::object o;
    o["topic"] = toJsonValue(topic);
    o["action"] = toJsonValue(action);
    o["symbol"] = toJsonValue(symbol);
    o["data"] = BaseModel::embeddedListToJson(trades);
    o["time"] = toJsonValue(time);
    o["storedDate"] = isoDate(storedDate);
    return o;
}

UsertradeData UsertradeData::fromJson(const json::object& o)
{
    UsertradeData d;
    d.size = read<double>(o, "size");
    d.price = read<double>(o, "price");
    d.side = readText(o, "side");
    d.symbol = readText(o, "symbol");
    d.orderId = readText(o, "order_id");
    d.feeCoin = readText(o, "fee_coin");
    d.fee = read<double>(o, "fee");
    d.timestamp = read<QDateTime>(o, "timestamp");
    return d;
}

json::object UsertradeData::toJson() const
{
    json::object o;
    o["size"] = toJsonValue(size);
    o["price"] = toJsonValue(price);
    o["side"] = toJsonValue(side);
    o["symbol"] = toJsonValue(symbol);
    o["order_id"] = toJsonValue(orderId);
    o["fee"] = toJsonValue(fee);
    o["fee_coin"] = toJsonValue(feeCoin);
    o["timestamp"] = BaseModel::primitiveToJson(timestamp);
    return o;
}

UserTradeResponse UserTradeResponse::fromJson(const json::object& o)
{
    UserTradeResponse r;
    readUserEnvelope(o, r);
    r.trades = BaseModel::embeddedListFromJson(BaseModel::field(o, "data"), UsertradeData{});
    return r;
}

json::object UserTradeResponse::toJson() const
{
    return writeUserEnvelope(*this, BaseModel::embeddedListToJson(trades));
}

bool UserTradeResponse::operator==(const UserTradeResponse& b) const
{
    return topic == b.topic && action == b.action && userId == b.userId && sameSet(trades, b.trades) &&
           time == b.time && count == b.count && list == b.list && symbol == b.symbol;
}

QList<UsertradeData> UserTradeResponse::data() const
{
    return distinct(trades);
}

UserTradeResponse UserTradeResponse::copyWith(const QList<UsertradeData>& newTrades) const
{
    UserTradeResponse r = *this;
    r.trades = distinct(newTrades);
    return r;
}

DepositNotification DepositNotification::fromJson(const json::object& o)
{
    json::object source = o;
    if (const auto it = o.find("data"); it != o.end())
        source = it->value().is_object() ? it->value().as_object() : json::object{};
    DepositNotification n;
    n.amount = read<double>(source, "amount");
    n.currency = readText(source, "currency");
    n.status = readText(source, "status");
    return n;
}

} // namespace mirvex
