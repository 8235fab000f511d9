// The exchange's kit, as its answer arrives and as its stored text is read back at the next start.
#include "fuzz_support.h"

#include "product/theme/kit/kits_response.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mirvex;
    fuzz::ensureApp();
    fuzz::registerStoreAdapters();
    fuzz::readRecord<KitsResponse>(data, size);
    try {
        const KitsResponse kit = KitsResponse::fromStringJson(fuzz::text(data, size));
        (void)kit.language();
        (void)kit.currentLangChanges();
        const KitsResponse again = KitsResponse::fromStringJson(kit.toStringJson());
        fuzz::check(again.toJson() == kit.toJson(), "a stored kit text reads back the same");
    } catch (const std::exception&) {
        // The stored text's reader reports an unreadable kit by throwing; the caller falls back to the answer.
    }
    return 0;
}
