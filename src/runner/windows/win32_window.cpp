/*
 * Wraps one native window and routes its messages to an object. CreateWindowExW carries the
 * object's pointer to WM_NCCREATE, which stores it in the window's user data; from then on
 * StaticWindowProc forwards messages to the virtual HandleMessage. Destruction can begin from
 * Release or from the system, and both ways meet in Release. The window class is shared by all
 * objects through the two static members.
 */
#include "win32_window.h"

#include "engine_api.h"
#include "resource.h"

namespace mirvex::runner {

// Counts objects, not native windows: an object that has not opened its window yet still keeps the
// class registered.
int Win32Window::s_liveWindowCount = 0;
bool Win32Window::s_classRegistered = false;

namespace {

// The DPI at which one logical unit is one pixel.
constexpr double kLogicalDpi = 96.0;

int Scale(unsigned value, double scale)
{
    // Truncates: 10 at scale 1.25 is 12.5 and becomes 12.
    return static_cast<int>(value * scale);
}

// Older systems lack non-client DPI scaling; the window opens without it there.
void EnableFullDpiSupportIfAvailable(HWND window)
{
    HMODULE user32 = ::LoadLibraryA("User32.dll");
    if (!user32)
        return;
    using EnableNonClientDpiScalingFn = BOOL(WINAPI*)(HWND);
    auto enable = reinterpret_cast<EnableNonClientDpiScalingFn>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable)
        enable(window);
    ::FreeLibrary(user32);
}

} // namespace

Win32Window::Win32Window()
{
    ++s_liveWindowCount;
}

Win32Window::~Win32Window()
{
    // Must come before Release, which unregisters the class only when it sees a count of 0.
    --s_liveWindowCount;
    // Virtual calls from here reach this class's versions, so a derived class has to free its own
    // content in its own destructor.
    Release();
}

bool Win32Window::OpenWindow(const wchar_t* title, Point origin, Size size)
{
    // Opening again replaces the window that is already there.
    Release();
    if (!s_classRegistered)
        RegisterWindowClass();

    const POINT target{static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
    HMONITOR monitor = ::MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    // At 144 DPI the scale is 1.5, so 1280 by 720 at (10, 10) becomes 1920 by 1080 at (15, 15).
    const double scale = MxEngineGetDpiForMonitor(monitor) / kLogicalDpi;

    HWND window = ::CreateWindowExW(0, kWindowClassName, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                    Scale(origin.x, scale), Scale(origin.y, scale), Scale(size.width, scale),
                                    Scale(size.height, scale), nullptr, nullptr, ::GetModuleHandleW(nullptr), this);
    if (!window)
        return false;
    // When this is false the native window still exists and stays until Release or the destructor.
    return OnWindowCreated();
}

void Win32Window::RegisterWindowClass()
{
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = StaticWindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hIcon = ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClassName;
    ::RegisterClassW(&windowClass);
    s_classRegistered = true;
}

void Win32Window::Release()
{
    // Runs again when DestroyWindow below sends WM_DESTROY, so overrides must tolerate repeated
    // calls.
    OnWindowDestroyed();
    if (m_windowHandle) {
        ::DestroyWindow(m_windowHandle);
        m_windowHandle = nullptr;
    }
    if (s_liveWindowCount == 0) {
        ::UnregisterClassW(kWindowClassName, nullptr);
        s_classRegistered = false;
    }
}

void Win32Window::SetContent(HWND child)
{
    m_contentHandle = child;
    ::SetParent(child, m_windowHandle);
    FitContent();
    ::SetFocus(child);
}

void Win32Window::FitContent()
{
    if (!m_contentHandle)
        return;
    RECT frame{};
    ::GetClientRect(m_windowHandle, &frame);
    ::MoveWindow(m_contentHandle, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
}

LRESULT CALLBACK Win32Window::StaticWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* self = static_cast<Win32Window*>(create->lpCreateParams);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        // Has an effect only while WM_NCCREATE is being handled.
        EnableFullDpiSupportIfAvailable(window);
        // Set here because messages arrive before CreateWindowExW returns.
        self->m_windowHandle = window;
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    if (auto* self = reinterpret_cast<Win32Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA)))
        return self->HandleMessage(window, message, wparam, lparam);
    // Reached by messages sent before WM_NCCREATE, such as WM_GETMINMAXINFO, when no object is
    // stored yet.
    return ::DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_DESTROY:
        // Cleared first so that the nested Release does not destroy the window a second time.
        m_windowHandle = nullptr;
        Release();
        if (m_quitWhenDestroyed)
            ::PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        // The system's proposed rectangle for the new DPI; resizing to it leads to WM_SIZE, which
        // refits the content.
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        ::SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        FitContent();
        return 0;
    case WM_ACTIVATE:
        if (m_contentHandle)
            ::SetFocus(m_contentHandle);
        return 0;
    default:
        return ::DefWindowProcW(m_windowHandle, message, wparam, lparam);
    }
}

bool Win32Window::OnWindowCreated()
{
    return true;
}

void Win32Window::OnWindowDestroyed() {}

} // namespace mirvex::runner
