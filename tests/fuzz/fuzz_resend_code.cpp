// The answer of a request to send the sign-up verification code again.
#include "fuzz_support.h"

#include "features/auth/model/auth_requests.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    mirvex::fuzz::ensureApp();
    mirvex::fuzz::readRecord<mirvex::ResendCodeResponse>(data, size);
    return 0;
}
