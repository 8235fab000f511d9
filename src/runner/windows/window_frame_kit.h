#pragma once

#include "engine_api.h"

#include <windows.h>

extern "C" {

// The kit's entry points as the app finds them in the running program, by the export name
// "mirvexWindowFrameApi".
struct MxWindowFrameApi
{
    unsigned version;
    HWND (*getMainWindow)();
    // Smallest outer size of the main window, in physical pixels; 0 lifts the bound.
    void (*setMinimumSize)(int width, int height);
    void (*showMainWindow)();
};

__declspec(dllexport) extern const MxWindowFrameApi mirvexWindowFrameApi;

void WindowFramePluginRegister(MxPluginRegistrar* registrar);
}
