/*
 * Carries trading requests and answers between typed structs and JSON. An outgoing order is built
 * in two steps: toJson() writes the present fields with doubles for numbers, and toBody() starts
 * from that object and puts the exact digits in their place. The price list goes through a field
 * table whose JSON side is handled by pricesFrom() and pricesTo(), because the coin codes are the
 * keys. The rest searches and sums such a list and picks a readable text for a failed call.
 */
#include "features/pro_trade/model/order_models.h"

#include "core/helpers/number_extensions.h"
#include "core/managers/network/response_model.h"

#include <cmath>

namespace mirvex {

json::object CreateOrderModel::toJson() const
{
    json::object o;
    // An absent optional leaves its key out altogether instead of writing null; a present but
    // empty text is still written.
    auto text = [&o](const char* key, const std::optional<QString>& v) {
        if (v)
            o[key] = v->toStdString();
    };
    auto number = [&o](const char* key, const std::optional<Decimal>& v) {
        if (v)
            o[key] = v->toDouble();
    };
    text("symbol", symbol);
    text("type", type);
    text("side", side);
    number("size", size);
    number("price", price);
    number("stop", stop);
    if (meta)
        o["meta"] = *meta;
    text("token", token);
    return o;
}

JsonBody CreateOrderModel::toBody() const
{
    // Starting from toJson() keeps the keys and their order in one place; only the numbers differ
    // afterwards.
    JsonBody body(toJson());
    // The pairs hold pointers to the optionals, so *value is the optional and **value the Decimal.
    // A new Decimal field has to be added here as well as in toJson(), or it would be sent as a
    // rounded double.
    for (const auto& [key, value] : {std::pair{"size", &size}, std::pair{"price", &price}, std::pair{"stop", &stop}}) {
        if (*value)
            body.setExactNumber(key, **value);
    }
    return body;
}

DeleteOrderResponse DeleteOrderResponse::fromJson(const json::object& object)
{
    DeleteOrderResponse r;
    const json::value& orders = BaseModel::field(object, "orders");
    // A value that is not a list gives an empty result, which a caller cannot tell from an answer
    // with no orders in it.
    if (!orders.is_array())
        return r;
    for (const json::value& item : orders.get_array()) {
        // A list element that is not an order object is left out rather than failing the whole answer.
        if (item.is_object())
            r.orders.append(OrderResponseData::fromJson(item.get_object()));
    }
    return r;
}

json::object DeleteOrderResponse::toJson() const
{
    json::object o;
    o["orders"] = BaseModel::embeddedListToJson(orders);
    return o;
}

const records::FieldTable<SinglePriceResponse>& SinglePriceResponse::fields()
{
    // Built on the first call and shared by later ones, so callers can keep the reference.
    static const records::FieldTable<SinglePriceResponse> table{
        records::field(0, "coin", &SinglePriceResponse::coin),
        records::field(1, "price", &SinglePriceResponse::price),
    };
    return table;
}

json::object SinglePriceResponse::toJson() const
{
    return fields().toJson(*this);
}

namespace {

// A value that is neither a number nor numeric text is 0.
double priceOf(const json::value& v)
{
    if (v.is_number())
        return v.to_number<double>();
    if (!v.is_string())
        return 0;
    bool ok = false;
    const double parsed =
        QString::fromUtf8(v.get_string().data(), static_cast<qsizetype>(v.get_string().size())).trimmed().toDouble(&ok);
    // The finite check is needed because Qt parses "inf" and "nan" successfully. So " 1.5 " gives
    // 1.5, while "abc" and "inf" give 0.
    return ok && std::isfinite(parsed) ? parsed : 0;
}

// The answer is {code: price, ...}, kept in its key order.
QList<SinglePriceResponse> pricesFrom(const json::object& object)
{
    QList<SinglePriceResponse> prices;
    prices.reserve(static_cast<qsizetype>(object.size()));
    for (const auto& kv : object)
        prices.append(
            {QString::fromUtf8(kv.key().data(), static_cast<qsizetype>(kv.key().size())), priceOf(kv.value())});
    return prices;
}

void pricesTo(const QList<SinglePriceResponse>& prices, json::object& o)
{
    // Assigning by key means that a coin listed twice ends up with its last price.
    for (const SinglePriceResponse& p : prices)
        o[p.coin.toStdString()] = p.price;
}

} // namespace

const records::FieldTable<GetPricesResponse>& GetPricesResponse::fields()
{
    using Spec = records::FieldSpec<GetPricesResponse, QList<SinglePriceResponse>>;
    // One field stands for the whole object: pricesFrom() receives the answer itself and
    // pricesTo() writes straight into the outgoing object. The list functions serve the binary
    // store.
    static const records::FieldTable<GetPricesResponse> table{
        Spec{0, "", &GetPricesResponse::prices, nullptr, nullptr, &records::writeList<SinglePriceResponse>,
             &records::readList<SinglePriceResponse>}
            .fromObject(&pricesFrom)
            .toObject(&pricesTo),
    };
    return table;
}

GetPricesResponse GetPricesResponse::fromJson(const json::object& object)
{
    return fields().fromJson(object);
}

json::object GetPricesResponse::toJson() const
{
    return fields().toJson(*this);
}

namespace PriceListHelpers {

SinglePriceResponse findByCoin(const QList<SinglePriceResponse>& prices, const QString& code)
{
    for (const SinglePriceResponse& p : prices) {
        // The first match wins, so "btc" finds "BTC" and a later "Btc" is not reached.
        if (p.coin.compare(code, Qt::CaseInsensitive) == 0)
            return p;
    }
    // The empty coin tells a missing entry from a coin whose price is really 0.
    return {};
}

double total(const QList<SinglePriceResponse>& prices)
{
    // Summing as Decimal and converting once at the end keeps binary rounding errors from piling
    // up. A price without a Decimal form counts as zero.
    Decimal sum;
    for (const SinglePriceResponse& p : prices)
        sum += NumberExtensions::toDecimal(p.price).value_or(Decimal());
    return NumberExtensions::toNearestDouble(sum);
}

} // namespace PriceListHelpers

QString tradingErrorText(const ErrorModel& error)
{
    if (!error.message().isEmpty())
        return error.message();
    if (const HttpErrorPtr& transport = error.transportError()) {
        // A null body is passed over so that the transport's own message gets its turn.
        if (const auto& answer = transport->response(); answer && !answer->data.is_null()) {
            const json::value& data = answer->data;
            // A JSON string is taken as it is, since serializing it would add quotes; anything
            // else, such as {"code":1}, is shown as its JSON text.
            const QString raw = data.is_string() ? QString::fromStdString(std::string(data.as_string()))
                                                 : QString::fromStdString(json::serialize(data));
            if (!raw.isEmpty())
                return raw;
        }
        if (transport->message() && !transport->message()->isEmpty())
            return *transport->message();
    }
    return QStringLiteral("Undetermined Error Message");
}

} // namespace mirvex
