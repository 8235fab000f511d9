#include "features/pro_trade/model/orderbook_response.h"

#include <algorithm>
#include <cmath>

namespace mirvex {

QString orderDataTypeName(OrderDataTypes type)
{
    return type == OrderDataTypes::ask ? QStringLiteral("ask") : QStringLiteral("bid");
}

namespace {

// NaN or an infinity would break the price order: read as none.
std::optional<double> finiteNumber(const json::value& value)
{
    const std::optional<double> v = BaseModel::getByType<double>(value);
    return v && std::isfinite(*v) ? v : std::nullopt;
}

json::value numberOrNull(const std::optional<double>& v)
{
    return v ? json::value(*v) : json::value(nullptr);
}

// A side that is missing, null or not a list reads as empty; a level that cannot give a price and an amount
// (a list of fewer than two values) is dropped.
QList<SingleOrderData> toDataList(const json::value& side, OrderDataTypes type)
{
    QList<SingleOrderData> out;
    if (!side.is_array())
        return out;
    const json::array& levels = side.get_array();
    out.reserve(static_cast<qsizetype>(levels.size()));
    for (const json::value& level : levels) {
        SingleOrderData row;
        row.type = type;
        if (level.is_array()) {
            const json::array& pair = level.get_array();
            if (pair.size() < 2)
                continue;
            row.price = finiteNumber(pair[0]);
            row.amount = finiteNumber(pair[1]);
        } else if (level.is_object()) {
            row.price = finiteNumber(BaseModel::field(level.get_object(), "price"));
            row.amount = finiteNumber(BaseModel::field(level.get_object(), "amount"));
        } else {
            row.price = finiteNumber(level);
            row.amount = row.price;
        }
        out.append(row);
    }
    return out;
}

} // namespace

json::object SingleOrderData::toJson() const
{
    json::object o;
    o["amount"] = numberOrNull(amount);
    o["price"] = numberOrNull(price);
    o["type"] = type ? json::value(orderDataTypeName(*type).toStdString()) : json::value(nullptr);
    o["fixed_price"] = numberOrNull(fixedPrice);
    o["cumulative_price"] = numberOrNull(cumulativePrice);
    o["id"] = numberOrNull(id);
    o["cumulative"] = numberOrNull(cumulative);
    return o;
}

OrderbookData OrderbookData::fromJson(const json::object& object)
{
    OrderbookData d;
    d.bids = toDataList(BaseModel::field(object, "bids"), OrderDataTypes::bid);
    d.asks = toDataList(BaseModel::field(object, "asks"), OrderDataTypes::ask);
    std::stable_sort(d.bids.begin(), d.bids.end(), [](const SingleOrderData& a, const SingleOrderData& b) {
        return a.price.value_or(0) > b.price.value_or(0);
    });
    std::stable_sort(d.asks.begin(), d.asks.end(), [](const SingleOrderData& a, const SingleOrderData& b) {
        return a.price.value_or(0) < b.price.value_or(0);
    });
    d.timestamp = BaseModel::getByType<QDateTime>(BaseModel::field(object, "timestamp"));
    return d;
}

json::object OrderbookData::toJson() const
{
    json::object o;
    o["bids"] = BaseModel::embeddedListToJson(bids);
    o["asks"] = BaseModel::embeddedListToJson(asks);
    o["timestamp"] = BaseModel::primitiveToJson(timestamp);
    return o;
}

OrderbookResponse OrderbookResponse::fromJson(const json::object& object)
{
    OrderbookResponse r;
    r.topic = BaseModel::getByType<QString>(BaseModel::field(object, "topic"));
    r.action = BaseModel::getByType<QString>(BaseModel::field(object, "action"));
    r.symbol = BaseModel::getByType<QString>(BaseModel::field(object, "symbol"));
    const json::value& data = BaseModel::field(object, "data");
    if (data.is_object())
        r.data = OrderbookData::fromJson(data.get_object());
    r.time = BaseModel::getByType<qint64>(BaseModel::field(object, "time"));
    return r;
}

json::object OrderbookResponse::toJson() const
{
    json::object o;
    o["topic"] = BaseModel::primitiveToJson(topic);
    o["action"] = BaseModel::primitiveToJson(action);
    o["symbol"] = BaseModel::primitiveToJson(symbol);
    o["data"] = data.toJson();
    o["time"] = time ? json::value(*time) : json::value(nullptr);
    return o;
}

bool OrderbookResponse::isPartial() const
{
    return action && action->compare(QStringLiteral("partial"), Qt::CaseInsensitive) == 0;
}

} // namespace mirvex
