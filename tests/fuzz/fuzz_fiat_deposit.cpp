// The answers of a fiat deposit and of the payment gateway's account id.
#include "fuzz_support.h"

#include "features/wallet/model/fiat_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    mirvex::fuzz::ensureApp();
    mirvex::fuzz::readRecord<mirvex::DepositFiatResponse>(data, size);
    mirvex::fuzz::readRecord<mirvex::CreateJibitVandarId>(data, size);
    return 0;
}
