/*
 * Starts the process, opens the main window and pumps its messages until WM_QUIT. Project and
 * window are built in that order, because the window takes the project with its entry-point
 * arguments. The exit code is 0 after the loop ends and 1 when the window could not be opened.
 */
#include "engine_project.h"
#include "engine_window.h"
#include "plugins.h"
#include "utils.h"

#include <windows.h>

#include <objbase.h>

#include <memory>

namespace {

// Logical units, which OpenWindow scales by the monitor's DPI.
constexpr mirvex::runner::Win32Window::Point kOrigin{10, 10};
constexpr mirvex::runner::Win32Window::Size kSize{1280, 720};

} // namespace

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int)
{
    using namespace mirvex::runner;

    EmbeddedBrowserProcessInit();

    // Output goes to the console that started us; under a debugger without one, to a new console.
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent())
        OpenDebugConsole();

    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    auto project = std::make_unique<EngineProject>("data");
    project->setEntrypointArguments(CommandLineArguments());

    auto window = std::make_unique<EngineWindow>(*project);
    int exitCode = 1;
    if (window->OpenWindow(L"MIRVEX", kOrigin, kSize)) {
        // Makes WM_DESTROY post the WM_QUIT on which GetMessageW returns 0 and the loop ends.
        window->SetQuitWhenDestroyed(true);
        MSG message;
        while (::GetMessageW(&message, nullptr, 0, 0)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
            EmbeddedBrowserHandleWindowMessage(message.hwnd, message.message, message.wParam, message.lParam);
        }
        ::CoUninitialize();
        exitCode = 0;
    }
    window.reset();
    project.reset();
    return exitCode;
}
