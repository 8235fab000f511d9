#include "cloud_core.h"

namespace {

void HandleCoreMessage(const char*, const uint8_t*, size_t, void*)
{
    // No cloud platform can be reached from this build; initialisation requests stay unanswered, which the app
    // logs and goes on from.
}

} // namespace

extern "C" void CloudCorePluginRegister(MxPluginRegistrar* registrar)
{
    MxPluginRegistrarSetMessageHandler(registrar, "mirvex/cloud_core", HandleCoreMessage, nullptr);
}
