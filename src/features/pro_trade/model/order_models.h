#pragma once

#include "core/base/base_model.h"
#include "core/base/decimal.h"
#include "core/managers/network/json_body.h"
#include "core/managers/storage/record_fields.h"
#include "features/home/model/stream_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace mirvex {

// The body of POST "/order" and POST "/order/execute". Only present fields are written, in a fixed key order.
// The numbers are kept as the user typed them: toBody() sends their exact digits.
struct CreateOrderModel
{
    std::optional<QString> symbol;
    std::optional<QString> type;
    std::optional<QString> side;
    std::optional<Decimal> size;
    std::optional<Decimal> price;
    std::optional<Decimal> stop;
    std::optional<json::object> meta;
    std::optional<QString> token;

    // The numbers as their nearest doubles.
    [[nodiscard]] json::object toJson() const;
    // What goes on the wire: the same keys, the numbers with every digit.
    [[nodiscard]] JsonBody toBody() const;
    bool operator==(const CreateOrderModel&) const = default;
};

// The answer of DELETE "/order/all": the cancelled orders.
struct DeleteOrderResponse
{
    QList<OrderResponseData> orders;

    static DeleteOrderResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const DeleteOrderResponse&) const = default;
};

// One coin's price in the quote currency.
struct SinglePriceResponse
{
    QString coin;
    double price = 0;

    static const records::FieldTable<SinglePriceResponse>& fields();
    [[nodiscard]] json::object toJson() const;
    bool operator==(const SinglePriceResponse&) const = default;
};

// GET "/oracle/prices": {code: price, ...} in the answer's key order.
struct GetPricesResponse
{
    QList<SinglePriceResponse> prices;

    static const records::FieldTable<GetPricesResponse>& fields();
    static GetPricesResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const GetPricesResponse&) const = default;
};

namespace PriceListHelpers {
// The entry of the code ignoring case; ("", 0) when there is none.
[[nodiscard]] SinglePriceResponse findByCoin(const QList<SinglePriceResponse>& prices, const QString& code);
// Exact sum of the prices.
[[nodiscard]] double total(const QList<SinglePriceResponse>& prices);
} // namespace PriceListHelpers

// The text of a failed call: message, else the raw answer, else the transport error's cause.
class ErrorModel;
[[nodiscard]] QString tradingErrorText(const ErrorModel& error);

} // namespace mirvex
