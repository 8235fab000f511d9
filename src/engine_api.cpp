// The engine interface, implemented by the app for hosts on Linux, where Qt owns the window and the loop.
#include "runner/engine_api.h"

#include "app/engine_host.h"
#include "app/web_engine_start.h"
#include "core/base/heap_tuning.h"

#include <memory>
#include <vector>

struct MxViewController
{
    std::unique_ptr<mirvex::EngineHost> host;
};

extern "C" {

unsigned MxEngineGetDpiForMonitor(void*)
{
    // Qt scales by the screen itself; placements stay logical.
    return 96;
}

MxViewController* MxViewControllerCreate(int, int, const MxEngineProject* project)
{
    // The project's folders do not apply here: the app carries its assets in its resources.
    std::vector<QByteArray> arguments;
    if (project) {
        for (int i = 0; i < project->argumentCount; ++i)
            arguments.emplace_back(project->arguments[i] ? project->arguments[i] : "");
    }
    // The runner enters here, not through app_main: the heap is set up here too, before any thread starts.
    mirvex::keepHeapForStreaming();
    auto* controller = new MxViewController;
    mirvex::startWebEngine();
    controller->host = std::make_unique<mirvex::EngineHost>(arguments);
    return controller;
}

void MxViewControllerDestroy(MxViewController* controller)
{
    delete controller;
}

int MxViewControllerHasEngine(const MxViewController* controller)
{
    return controller && controller->host ? 1 : 0;
}

int MxViewControllerHasView(const MxViewController* controller)
{
    return MxViewControllerHasEngine(controller) && controller->host->hasView() ? 1 : 0;
}

void* MxViewControllerGetNativeWindow(const MxViewController*)
{
    return nullptr;
}

int MxViewControllerHandleTopLevelWindowProc(MxViewController*, void*, unsigned, uintptr_t, intptr_t, intptr_t*)
{
    return 0;
}

void MxEngineReloadSystemFonts(MxViewController*) {}

MxPluginRegistrar* MxEngineGetPluginRegistrar(MxViewController*, const char*)
{
    // The app's plug-ins are linked in and need no registration.
    return nullptr;
}

void MxPluginRegistrarSetMessageHandler(MxPluginRegistrar*, const char*, MxMessageHandler, void*) {}

void MxEngineResyncOutputStreams(void) {}

int MxViewControllerOpenWindow(MxViewController* controller, const char* title, int x, int y, int width, int height)
{
    if (!MxViewControllerHasEngine(controller))
        return 0;
    mirvex::WindowPlacement placement{QString::fromUtf8(title ? title : ""), x, y, width, height};
    return controller->host->openWindow(placement) ? 1 : 0;
}

void MxViewControllerRunLoop(MxViewController* controller)
{
    if (MxViewControllerHasView(controller))
        (void)controller->host->run();
}

} // extern "C"
