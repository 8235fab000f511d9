#pragma once

#include "features/pro_trade/model/order_models.h"

#include <QList>

#include <optional>

namespace mirvex {

// How holdings divide by value: a slice per coin worth at least 8 % of the total, and an "Others" slice of the
// whole percent left.
struct AllocationSplit
{
    QList<double> shares;            // in percent, one per slice
    QList<SinglePriceResponse> kept; // the entries with a slice of their own, in list order

    [[nodiscard]] bool hasOthers() const { return shares.size() > kept.size(); }

    [[nodiscard]] static double totalValue(const std::optional<QList<SinglePriceResponse>>& values);
    // None gives no slices; an empty list a single "Others" of 100.
    [[nodiscard]] static AllocationSplit of(const std::optional<QList<SinglePriceResponse>>& values);
};

} // namespace mirvex
