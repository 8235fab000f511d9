// The balance snapshots and the profit and loss figures, as their answers arrive.
#include "fuzz_support.h"

#include "features/wallet/model/balance_history_records.h"

// Feeds the same bytes to both record types, but only a parsed balance history goes on to the list
// helpers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mirvex;
    fuzz::ensureApp();
    fuzz::readRecord<BalanceHistoryResponse>(data, size);
    fuzz::readRecord<BalancePLResponse>(data, size);
    const auto result = fuzz::readAnswer<BalanceHistoryResponse>(data, size);
    if (!result.data())
        return 0;
    const QList<BalanceHistoryData>& list = result.data()->data;
    const double low = BalanceHistoryDataListExt::min(list);
    const double high = BalanceHistoryDataListExt::max(list);
    // NaN compares false with everything, so it is left out rather than reported as a wrong order.
    if (!std::isnan(low) && !std::isnan(high))
        fuzz::check(low <= high, "the lowest total is not above the highest");
    // The results are dropped; the calls only have to survive odd values.
    for (const BalanceHistoryData& snapshot : list) {
        (void)snapshot.formattedVal();
        (void)snapshot.msSince();
    }
    (void)result.data()->lastTotalBalance();
    return 0;
}
