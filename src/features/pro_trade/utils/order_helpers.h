#pragma once

#include "core/base/decimal.h"
#include "features/home/model/constant_records.h"
#include "features/home/model/stream_records.h"
#include "features/home/model/ticker_records.h"
#include "features/pro_trade/model/orderbook_response.h"

#include <QList>
#include <QString>

#include <optional>

namespace mirvex {

// A fill estimate: the quote coin spent and the base coin taken.
struct FillEstimate
{
    Decimal cost;
    Decimal amount;
};

// What an executed quote must come back as: its pair, side, base-coin size and quote-coin value.
struct ExpectedFill
{
    QString pairCode;
    QString side;
    double size = 0;
    double value = 0;
    bool operator==(const ExpectedFill&) const = default;
};

// Number and order helpers shared by everything that shows or edits prices and sizes. Stateless.
namespace OrderHelpers {

using Num = std::optional<double>;

// "," removed, then parsed; 0 for anything that is not a finite number.
[[nodiscard]] double valueOfString(const QString& text);
// Decimal places of an increment: 0.01 gives 2, 1e-8 gives 8, 10 gives 0, none gives 0.
[[nodiscard]] int digitNum(Num increment);

[[nodiscard]] QString flooredValue(Num value, Num increment);
[[nodiscard]] QString flooredValueWithoutComma(Num value, Num increment);
[[nodiscard]] QString roundedValue(Num value, Num increment);
[[nodiscard]] QString roundedValueWithoutComma(Num value, Num increment);
[[nodiscard]] QString fixedValue(Num value, Num increment);
[[nodiscard]] QString fixedValueWithoutComma(Num value, Num increment);

// Takes levels from the best price on until the size is covered; when the book holds less, the amount is its
// total.
[[nodiscard]] FillEstimate calculateMarketPrice(const QList<SingleOrderData>& levels, const Decimal& size);
// (0, size) marks an order larger than the book.
[[nodiscard]] FillEstimate estimatedMarketPrice(const QList<SingleOrderData>& levels, const Decimal& size);
// The value of an order against the book, rounded to 4 decimals; negative for a market order the book cannot
// fill in full.
[[nodiscard]] Decimal checkMarketPrice(const QList<SingleOrderData>& levels, bool isMarket, bool isBuy,
                                       const Decimal& size, const Decimal& price);
[[nodiscard]] std::optional<SingleOrderData> findLastAsk(const std::optional<OrderbookResponse>& snapshot);
// Share of value in total, 0 to 100; 0 when total is 0.
[[nodiscard]] int calcPercentage(Num value, double total);

[[nodiscard]] QString marketValue(const QString& type);
[[nodiscard]] QString sideValue(const QString& side);

[[nodiscard]] std::optional<ConstantPair> findConstantFromTicker(const TickerPair& ticker,
                                                                 const QList<ConstantPair>& pairs);

// Where an executed order differs from what was confirmed (pair, side, size, or a quote-coin value off by more
// than a millionth): a text naming both, or none when it matches.
[[nodiscard]] std::optional<QString> fillDifference(const ExpectedFill& expected, const OrderResponseData& order);

// The exact value of a level's number; a missing or non-finite one counts as 0.
[[nodiscard]] Decimal exact(Num value);

} // namespace OrderHelpers

} // namespace mirvex
