#pragma once

// The engine-embedding interface the runners call. Plain C so that the Windows runner, built with another
// compiler than the engine, links against it by name only. Texts are UTF-8; booleans are int (0 or 1).

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(MX_ENGINE_BUILD)
#define MX_ENGINE_API __declspec(dllexport)
#else
#define MX_ENGINE_API __declspec(dllimport)
#endif
#else
#if defined(MX_ENGINE_BUILD)
#define MX_ENGINE_API __attribute__((visibility("default")))
#else
#define MX_ENGINE_API
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Where the engine finds its assets, its ICU data and the compiled app, and what the app's entry point receives.
typedef struct MxEngineProject
{
    const char* assetsPath;
    const char* icuDataPath;
    const char* appLibraryPath;
    int argumentCount;
    const char* const* arguments;
} MxEngineProject;

typedef struct MxViewController MxViewController;
typedef struct MxPluginRegistrar MxPluginRegistrar;

// A message that arrives on a plug-in's named channel.
typedef void (*MxMessageHandler)(const char* channel, const uint8_t* message, size_t size, void* userData);

// The DPI of a monitor (an HMONITOR on Windows); 96 when unknown.
MX_ENGINE_API unsigned MxEngineGetDpiForMonitor(void* monitor);

// Creates the engine for the project and its view of the given size in physical pixels.
MX_ENGINE_API MxViewController* MxViewControllerCreate(int width, int height, const MxEngineProject* project);
MX_ENGINE_API void MxViewControllerDestroy(MxViewController* controller);
MX_ENGINE_API int MxViewControllerHasEngine(const MxViewController* controller);
MX_ENGINE_API int MxViewControllerHasView(const MxViewController* controller);
// The view's native window (an HWND on Windows).
MX_ENGINE_API void* MxViewControllerGetNativeWindow(const MxViewController* controller);

// Offers a top-level window message to the engine and its plug-ins; returns 1 and fills result when one of them
// handled it.
MX_ENGINE_API int MxViewControllerHandleTopLevelWindowProc(MxViewController* controller, void* window, unsigned message,
                                                           uintptr_t wparam, intptr_t lparam, intptr_t* result);
MX_ENGINE_API void MxEngineReloadSystemFonts(MxViewController* controller);
MX_ENGINE_API MxPluginRegistrar* MxEngineGetPluginRegistrar(MxViewController* controller, const char* pluginName);
MX_ENGINE_API void MxPluginRegistrarSetMessageHandler(MxPluginRegistrar* registrar, const char* channel,
                                                      MxMessageHandler handler, void* userData);

// After the process got a console: the engine points its own output streams there as well.
MX_ENGINE_API void MxEngineResyncOutputStreams(void);

// For hosts whose engine owns the top-level window and the event loop (Linux): place and title the window
// (logical units), then run the loop until the window is gone.
MX_ENGINE_API int MxViewControllerOpenWindow(MxViewController* controller, const char* title, int x, int y, int width,
                                             int height);
MX_ENGINE_API void MxViewControllerRunLoop(MxViewController* controller);

#ifdef __cplusplus
}
#endif
