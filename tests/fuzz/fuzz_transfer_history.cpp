// A page of past deposits or withdrawals (or its CSV export), as it arrives.
#include "fuzz_support.h"

#include "features/history/model/history_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mirvex;
    fuzz::ensureApp();
    fuzz::readRecord<DepositWithdrawResponse>(data, size);
    const auto result = fuzz::readAnswer<DepositWithdrawResponse>(data, size);
    if (!result.data())
        return 0;
    for (const DepositWithdrawData& entry : result.data()->data) {
        fuzz::check(!(entry.isPending() && entry.isCanceled()), "a transfer is not both pending and cancelled");
        fuzz::check(!entry.statusColorKey().isEmpty(), "every transfer has a status colour");
    }
    return 0;
}
