#pragma once

#include <windows.h>

namespace mirvex::runner {

// A top-level window whose client area is one child window (its content). Owns the native window and the window
// class, which stays registered while any object of this class lives.
class Win32Window
{
public:
    struct Point
    {
        unsigned x;
        unsigned y;
    };
    struct Size
    {
        unsigned width;
        unsigned height;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the window visible at origin with size, both logical and scaled by the DPI of the monitor nearest
    // to origin. False when the window or what it hosts could not be made.
    bool OpenWindow(const wchar_t* title, Point origin, Size size);

    // Destroys the native window; unregisters the class once no object of this class lives.
    void Release();

    // Makes child the content: parented, covering the client area and focused.
    void SetContent(HWND child);

    void SetQuitWhenDestroyed(bool quit) { m_quitWhenDestroyed = quit; }

    [[nodiscard]] HWND GetHandle() const { return m_windowHandle; }
    [[nodiscard]] HWND GetContent() const { return m_contentHandle; }

    [[nodiscard]] static int LiveWindowCount() { return s_liveWindowCount; }
    [[nodiscard]] static bool ClassRegistered() { return s_classRegistered; }

    static LRESULT CALLBACK StaticWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    virtual bool OnWindowCreated();
    virtual void OnWindowDestroyed();

private:
    void RegisterWindowClass();
    void FitContent();

    HWND m_windowHandle = nullptr;
    HWND m_contentHandle = nullptr;
    bool m_quitWhenDestroyed = false;

    // Touched only on the window thread.
    static int s_liveWindowCount;
    static bool s_classRegistered;
};

// The class name of the main window, by which the window-frame kit knows it.
inline constexpr wchar_t kWindowClassName[] = L"APP_RUNNER_WIN32_WINDOW";

} // namespace mirvex::runner
