/*
 * Hosts the engine's view inside a native window: it creates the view with the window, offers
 * messages to the engine before the base class, and destroys the view before the base class
 * finishes the window's destruction.
 */
#include "engine_window.h"

#include "plugin_registrant.h"

namespace mirvex::runner {

EngineWindow::EngineWindow(const EngineProject& project) : m_project(project) {}

EngineWindow::~EngineWindow()
{
    if (m_viewController) {
        MxViewControllerDestroy(m_viewController);
        m_viewController = nullptr;
    }
}

bool EngineWindow::OnWindowCreated()
{
    if (!Win32Window::OnWindowCreated())
        return false;

    RECT frame{};
    ::GetClientRect(GetHandle(), &frame);
    MxViewController* replaced = m_viewController;
    m_viewController = MxViewControllerCreate(frame.right - frame.left, frame.bottom - frame.top, m_project.view());
    // The member already points at the new controller here, so messages arriving during the
    // teardown do not reach the old one.
    if (replaced)
        MxViewControllerDestroy(replaced);
    // On failure the controller stays in the member, and the window's destruction or the
    // destructor releases it.
    if (!MxViewControllerHasEngine(m_viewController) || !MxViewControllerHasView(m_viewController))
        return false;
    RegisterAllPlugins(m_viewController);
    SetContent(static_cast<HWND>(MxViewControllerGetNativeWindow(m_viewController)));
    return true;
}

void EngineWindow::OnWindowDestroyed()
{
    if (m_viewController) {
        MxViewController* controller = m_viewController;
        // Cleared first, because destroying the view can send messages back into HandleMessage.
        m_viewController = nullptr;
        MxViewControllerDestroy(controller);
    }
    Win32Window::OnWindowDestroyed();
}

LRESULT EngineWindow::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (m_viewController) {
        intptr_t result = 0;
        if (MxViewControllerHandleTopLevelWindowProc(m_viewController, window, message, wparam, lparam, &result))
            return result;
    }
    // Checked again, since handling the message above may have destroyed the controller.
    if (message == WM_FONTCHANGE && m_viewController)
        MxEngineReloadSystemFonts(m_viewController);
    return Win32Window::HandleMessage(window, message, wparam, lparam);
}

} // namespace mirvex::runner
