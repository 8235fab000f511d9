#pragma once

#include "engine_api.h"
#include "engine_project.h"
#include "win32_window.h"

namespace mirvex::runner {

// The main window: its content is the engine's view, the engine and its plug-ins see every message first.
class EngineWindow : public Win32Window
{
public:
    explicit EngineWindow(const EngineProject& project);
    ~EngineWindow() override;

protected:
    bool OnWindowCreated() override;
    void OnWindowDestroyed() override;
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    EngineProject m_project;
    MxViewController* m_viewController = nullptr;
};

} // namespace mirvex::runner
