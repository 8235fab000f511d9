// The identity check's answers: the KYC state and the identity plug-in's record with its settings.
#include "fuzz_support.h"

#include "features/verification/model/verification_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mirvex;
    fuzz::ensureApp();
    fuzz::readRecord<KYCResponse>(data, size);
    fuzz::readRecord<MatiMetaResponse>(data, size);
    // A setting may arrive as any JSON value.
    try {
        const PluginSetting setting = PluginSetting::fromJson(fuzz::parsed(data, size));
        (void)PluginSetting::fromJson(setting.toJson());
    } catch (const std::exception&) {
        // Refused as a whole, as the plug-in reader refuses it.
    }
    return 0;
}
