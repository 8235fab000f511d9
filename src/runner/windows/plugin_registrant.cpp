/*
 * Hands the engine's registrars to the native plug-ins by walking one constant table from top to
 * bottom. Each row pairs the name under which the registrar is requested with the function that
 * receives it, so adding a plug-in means adding a row at the right place.
 */
#include "plugin_registrant.h"

#include "cloud_core.h"
#include "plugins.h"
#include "window_frame_kit.h"

namespace mirvex::runner {

namespace {

using RegisterFn = void (*)(MxPluginRegistrar*);

struct PluginEntry
{
    // Passed to the engine as the registrar's key.
    const char* name;
    RegisterFn registerWith;
};

// The order is the app's: the window frame before the cloud core, the embedded browser last.
constexpr PluginEntry kPlugins[] = {
    {"AudioPlayerPlugin", AudioPlayerPluginRegister},     {"WindowFramePlugin", WindowFramePluginRegister},
    {"ConnectivityPlugin", ConnectivityPluginRegister},   {"WebViewWindowPlugin", WebViewWindowPluginRegister},
    {"CloudCorePlugin", CloudCorePluginRegister},         {"SystemSleepPlugin", SystemSleepPluginRegister},
    {"PlatformAlertPlugin", PlatformAlertPluginRegister}, {"TimeZonePlugin", TimeZonePluginRegister},
    {"WindowClosePlugin", WindowClosePluginRegister},     {"GlobalHotKeysPlugin", GlobalHotKeysPluginRegister},
    {"LocalAuthPlugin", LocalAuthPluginRegister},         {"PermissionsPlugin", PermissionsPluginRegister},
    {"UrlLauncherPlugin", UrlLauncherPluginRegister},     {"EmbeddedBrowserPlugin", EmbeddedBrowserPluginRegister},
};

} // namespace

void RegisterAllPlugins(MxViewController* controller)
{
    // Each registrar is fetched just before its plug-in registers, so a later plug-in starts after
    // the earlier ones have returned.
    for (const auto& plugin : kPlugins)
        plugin.registerWith(MxEngineGetPluginRegistrar(controller, plugin.name));
}

} // namespace mirvex::runner
