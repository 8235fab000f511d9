// The card purchase's answers: currencies, pairs, the providers' quotes and their confirmations.
#include "fuzz_support.h"

#include "features/credit_card/model/credit_card_records.h"

// Each record type gets the same whole input, and the parsed values are dropped. There is no
// property to check beyond every reader coming through arbitrary bytes without a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    mirvex::fuzz::ensureApp();
    mirvex::fuzz::readRecord<mirvex::GetSimplexCurrencies>(data, size);
    mirvex::fuzz::readRecord<mirvex::GetMarketPairResponse>(data, size);
    mirvex::fuzz::readRecord<mirvex::GetSimplexQuote>(data, size);
    mirvex::fuzz::readRecord<mirvex::BanxaQuoteResponse>(data, size);
    mirvex::fuzz::readRecord<mirvex::ConfirmQuoteResponse>(data, size);
    mirvex::fuzz::readRecord<mirvex::BanxaConfirmResponse>(data, size);
    return 0;
}
