// The tickers of every pair, as their answer arrives.
#include "fuzz_support.h"

#include "features/home/model/record_adapters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    mirvex::fuzz::ensureApp();
    mirvex::fuzz::registerStoreAdapters();
    mirvex::fuzz::readRecord<mirvex::GetTickersResponse>(data, size);
    return 0;
}
