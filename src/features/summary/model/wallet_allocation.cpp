/*
 * Divides holdings into percentage slices: the total is summed first, each entry's share is
 * measured against it, and shares under 8 % are left to one closing slice.
 */
#include "features/summary/model/wallet_allocation.h"

#include "core/helpers/number_extensions.h"

#include <cmath>

namespace mirvex {

double AllocationSplit::totalValue(const std::optional<QList<SinglePriceResponse>>& values)
{
    double total = 0;
    if (values) {
        for (const SinglePriceResponse& v : *values)
            total = NumberExtensions::safeSum(total, v.price);
    }
    return total;
}

AllocationSplit AllocationSplit::of(const std::optional<QList<SinglePriceResponse>>& values)
{
    AllocationSplit split;
    if (!values)
        return split;
    const double total = totalValue(values);
    double keptSum = 0;
    for (const SinglePriceResponse& v : *values) {
        // Exact decimals: a coin worth exactly 8 % keeps its slice.
        const double share = NumberExtensions::safeMultiply(NumberExtensions::safeDiv(v.price, total), 100.0);
        if (share >= 8.0) {
            split.shares.append(share);
            split.kept.append(v);
            keptSum = NumberExtensions::safeSum(keptSum, share);
        }
    }
    // Kept shares of 60.5 and 30.2 leave 9.3, so the last slice is 9. A remainder below 1 floors
    // to 0 and adds no slice, which keeps both lists equally long and hasOthers false.
    const double rest = std::floor(NumberExtensions::safeSub(100.0, keptSum));
    if (rest > 0)
        split.shares.append(rest);
    return split;
}

} // namespace mirvex
