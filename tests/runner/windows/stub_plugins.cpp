// Stand-ins for the native plug-in libraries: each registration takes a channel through the engine's registrar,
// which the test engine writes to the trace; the embedded browser's process and message entry points trace
// themselves.
#define MX_PLUGINS_BUILD
#include "plugins.h"
#include "trace.h"

using mirvex::testing::JsonText;
using mirvex::testing::Trace;

namespace {

// Serves as the handler for every channel; it drops the message and sends no reply.
void Ignore(const char*, const uint8_t*, size_t, void*) {}

// The registrar carries the name of the plug-in it was requested for, and the engine traces that
// name beside the channel. A registration handed the wrong registrar therefore shows as a
// mismatched pair.
void Register(MxPluginRegistrar* registrar, const char* channel)
{
    MxPluginRegistrarSetMessageHandler(registrar, channel, Ignore, nullptr);
}

} // namespace

extern "C" {

// This and the registrations below differ only in the channel name, which is what tells them apart
// in the trace.
void AudioPlayerPluginRegister(MxPluginRegistrar* r)
{
    Register(r, "audio_player");
}
void ConnectivityPluginRegister(MxPluginRegistrar* r)
{
    Register(r, "connectivity");
}
void WebViewWindowPluginRegister(MxPluginRegistrar* r)
{
    Register(r, "web_view_window");
}
void SystemSleepPluginRegister(MxPluginRegistrar* r)
{
    Register(r, "system_sleep");
}
void PlatformAlertPluginRegister(MxPluginRegistrar* r)
{
    Register(r, "platform_alert");
}
void TimeZonePluginRegister(MxPluginRegistrar* r)
{
    Register(r, "time_zone");
}
void WindowClosePluginRegister(MxPluginRegistrar* r)
{
    Register(r, "window_close");
}
void GlobalHotKeysPluginRegister(MxPluginRegistrar* r)
{
    Register(r, "global_hot_keys");
}
void LocalAuthPluginRegister(MxPluginRegistrar* r)
{
    Register(r, "local_auth");
}
void PermissionsPluginRegister(MxPluginRegistrar* r)
{
    Register(r, "permissions");
}
void UrlLauncherPluginRegister(MxPluginRegistrar* r)
{
    Register(r, "url_launcher");
}
void EmbeddedBrowserPluginRegister(MxPluginRegistrar* r)
{
    Register(r, "embedded_browser");
}

// Takes no registrar, so its trace line carries only the event and its place in the order of
// calls.
void EmbeddedBrowserProcessInit(void)
{
    Trace("browser_process_init");
}

// Only messages that Traced picks are written. The window is reduced to 1 or 0, since a handle's
// value changes from run to run.
void EmbeddedBrowserHandleWindowMessage(void* window, unsigned message, uintptr_t, intptr_t)
{
    if (mirvex::testing::Traced(message))
        Trace("browser_message",
              "\"msg\":" + JsonText(mirvex::testing::MessageName(message)) + ",\"window\":" + (window ? "1" : "0"));
}
}
