#pragma once

#include "core/base/decimal.h"
#include "features/pro_trade/model/orderbook_response.h"

#include <QList>
#include <QString>

#include <optional>

namespace mirvex {

// The rows the order-book panel draws: each side grouped and cut, with running totals.
struct OrderbookRows
{
    QList<SingleOrderData> asks;
    QList<SingleOrderData> bids;
    double largerTotal = 0; // the larger of the two sides' kept amounts, for the depth bars
};

namespace ProTradeHelpers {

// The grouping step: multiplier x the pair's price increment (1 without one).
[[nodiscard]] Decimal groupingStep(int multiplier, std::optional<double> incrementPrice);
// Groups each side by the step and keeps `depth` rows per side (10 when none). A step that is not above 0
// leaves prices ungrouped.
[[nodiscard]] OrderbookRows filteredList(const QList<SingleOrderData>& asks, const QList<SingleOrderData>& bids,
                                         std::optional<int> depth, const Decimal& step);
// The same grouping on exact decimals throughout: the road for values too large or too long for integer units.
[[nodiscard]] OrderbookRows filteredListExact(const QList<SingleOrderData>& asks, const QList<SingleOrderData>& bids,
                                              std::optional<int> depth, const Decimal& step);
[[nodiscard]] double totalBidAskSize(const QList<SingleOrderData>& levels);
[[nodiscard]] QString pairCodeFormatter(const QString& code);

} // namespace ProTradeHelpers

} // namespace mirvex
