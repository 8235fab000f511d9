/*
 * Declares the C functions through which the runner reaches its plug-in libraries. Every
 * registration function takes a registrar, which lets the registrant keep them in one table of a
 * single function type. The embedded browser adds two calls, one for process start and one for the
 * message loop.
 */
#pragma once

// Entry points of the native plug-in libraries the runner links against.

#include "engine_api.h"

#if defined(MX_PLUGINS_BUILD)
// Defined while a plug-in library is being built, so that it exports the functions the runner
// imports.
#define MX_PLUGIN_API __declspec(dllexport)
#else
#define MX_PLUGIN_API __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif

MX_PLUGIN_API void AudioPlayerPluginRegister(MxPluginRegistrar* registrar);
MX_PLUGIN_API void ConnectivityPluginRegister(MxPluginRegistrar* registrar);
MX_PLUGIN_API void WebViewWindowPluginRegister(MxPluginRegistrar* registrar);
MX_PLUGIN_API void SystemSleepPluginRegister(MxPluginRegistrar* registrar);
MX_PLUGIN_API void PlatformAlertPluginRegister(MxPluginRegistrar* registrar);
MX_PLUGIN_API void TimeZonePluginRegister(MxPluginRegistrar* registrar);
MX_PLUGIN_API void WindowClosePluginRegister(MxPluginRegistrar* registrar);
MX_PLUGIN_API void GlobalHotKeysPluginRegister(MxPluginRegistrar* registrar);
MX_PLUGIN_API void LocalAuthPluginRegister(MxPluginRegistrar* registrar);
MX_PLUGIN_API void PermissionsPluginRegister(MxPluginRegistrar* registrar);
MX_PLUGIN_API void UrlLauncherPluginRegister(MxPluginRegistrar* registrar);
MX_PLUGIN_API void EmbeddedBrowserPluginRegister(MxPluginRegistrar* registrar);

// The embedded browser also wants the process before anyone else, and every message the thread retrieves.
MX_PLUGIN_API void EmbeddedBrowserProcessInit(void);
// Plain types keep Windows names out of this declaration; HWND converts to void* implicitly.
MX_PLUGIN_API void EmbeddedBrowserHandleWindowMessage(void* window, unsigned message, uintptr_t wparam,
                                                      intptr_t lparam);

#ifdef __cplusplus
}
#endif
