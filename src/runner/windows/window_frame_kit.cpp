/*
 * Finds the main window without the runner's help and enforces a minimum size on it. A thread
 * hook, set during static initialisation, sees each window being created, recognises the main one
 * by its class name, remembers it and subclasses it. The exported table lets the app read that
 * handle, change the bound and show the window.
 */
#include "window_frame_kit.h"

#include "win32_window.h"

#include <commctrl.h>

#include <cwchar>

namespace {

// Process-wide by nature: the kit starts watching before the program entry runs.
HWND s_mainWindow = nullptr;
// Read at every WM_GETMINMAXINFO, so a new bound takes effect the next time the window is sized.
SIZE s_minimumSize{0, 0};

constexpr UINT_PTR kSubclassId = 1;

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_GETMINMAXINFO: {
        // The window's own handling goes first, so that the bounds below override its values. With
        // a minimum of 800 by 0, only the width is replaced.
        LRESULT result = ::DefSubclassProc(window, message, wparam, lparam);
        auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
        if (s_minimumSize.cx > 0)
            info->ptMinTrackSize.x = s_minimumSize.cx;
        if (s_minimumSize.cy > 0)
            info->ptMinTrackSize.y = s_minimumSize.cy;
        return result;
    }
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(window, FrameProc, kSubclassId);
        // From here on GetMainWindow returns null rather than a dead handle.
        if (window == s_mainWindow)
            s_mainWindow = nullptr;
        break;
    default:
        break;
    }
    return ::DefSubclassProc(window, message, wparam, lparam);
}

bool IsMainWindowClass(HWND window)
{
    wchar_t name[64] = {};
    return ::GetClassNameW(window, name, 64) > 0 && std::wcscmp(name, mirvex::runner::kWindowClassName) == 0;
}

LRESULT CALLBACK WatchCreation(int code, WPARAM wparam, LPARAM lparam)
{
    if (code == HCBT_CREATEWND) {
        auto window = reinterpret_cast<HWND>(wparam);
        // Subclassing at this point puts FrameProc in place before the window receives its first
        // message.
        if (IsMainWindowClass(window)) {
            s_mainWindow = window;
            ::SetWindowSubclass(window, FrameProc, kSubclassId, 0);
        }
    }
    return ::CallNextHookEx(nullptr, code, wparam, lparam);
}

// The hook covers only the thread that runs this initialiser, so the main window has to be created
// on that thread.
const bool s_watching = ::SetWindowsHookExW(WH_CBT, WatchCreation, nullptr, ::GetCurrentThreadId()) != nullptr;

HWND GetMainWindow()
{
    return s_mainWindow;
}

void SetMinimumSize(int width, int height)
{
    s_minimumSize = SIZE{width, height};
}

void ShowMainWindow()
{
    if (s_mainWindow)
        ::ShowWindow(s_mainWindow, SW_SHOW);
}

void HandleFrameMessage(const char*, const uint8_t*, size_t, void*)
{
    // The app's side reaches the kit through the exported table; nothing arrives here that needs an answer.
}

} // namespace

extern "C" {

const MxWindowFrameApi mirvexWindowFrameApi = {1, GetMainWindow, SetMinimumSize, ShowMainWindow};

void WindowFramePluginRegister(MxPluginRegistrar* registrar)
{
    (void)s_watching;
    MxPluginRegistrarSetMessageHandler(registrar, "mirvex/window_frame", HandleFrameMessage, nullptr);
}
}
