// The answers of a withdrawal request and of the largest amount that may be withdrawn.
#include "fuzz_support.h"

#include "features/wallet/model/withdraw_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    mirvex::fuzz::ensureApp();
    mirvex::fuzz::readRecord<mirvex::WithdrawResponse>(data, size);
    mirvex::fuzz::readRecord<mirvex::MaxWithdrawalResponse>(data, size);
    return 0;
}
