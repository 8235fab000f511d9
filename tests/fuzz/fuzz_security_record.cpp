// The security page's answers: a one-time code request, API keys, sessions and past logins.
#include "fuzz_support.h"

#include "features/security/model/security_models.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    mirvex::fuzz::ensureApp();
    mirvex::fuzz::readRecord<mirvex::OtpRequestResponse>(data, size);
    mirvex::fuzz::readRecord<mirvex::ApiKeysResponse>(data, size);
    (void)mirvex::fuzz::readAnswer<mirvex::GetSessionsResponse>(data, size);
    (void)mirvex::fuzz::readAnswer<mirvex::GetLoginsResponse>(data, size);
    return 0;
}
