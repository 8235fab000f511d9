// A test engine behind the runner's engine interface: a plain child window as the view and a JSON-lines trace of
// everything the runner asks. Environment:
//   MIRVEX_TEST_TRACE    trace file
//   MIRVEX_TEST_DPI      monitor DPI to report (96)
//   MIRVEX_TEST_ENGINE   "no_engine" or "no_view" to fail the view controller
//   MIRVEX_TEST_CONSOLE  "attached" (started from a console) or "debugger" (no console, debugger present)
//   MIRVEX_TEST_SCRIPT   steps run one per timer tick once the loop runs: rect, font, app, close, hold,
//                        resize:W:H, dpi:L:T:R:B
//   MIRVEX_TEST_RELEASE  file whose appearance ends a "hold" step
#define MX_ENGINE_BUILD
#include "engine_api.h"
#include "trace.h"

#include <windows.h>

#include <objbase.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using mirvex::testing::JsonText;
using mirvex::testing::MessageName;
using mirvex::testing::Trace;

// Holds just the plug-in's name, so that a later channel registration can be traced together with
// it.
struct MxPluginRegistrar
{
    std::string plugin;
};

// Carries the state behind the two failure modes: "no_engine" clears hasEngine and leaves the view
// null, "no_view" leaves only the view null.
struct MxViewController
{
    bool hasEngine = true;
    HWND parking = nullptr;
    HWND view = nullptr;
    // Callers get raw pointers to these. Holding each registrar by unique_ptr keeps its address
    // fixed when the vector grows, and it lives until the controller is deleted.
    std::vector<std::unique_ptr<MxPluginRegistrar>> registrars;
};

namespace {

// This DLL's own handle, set in DllMain. The view class is registered under it, so the view has to
// be created with the same handle.
HMODULE s_module = nullptr;

// Reads an environment variable as UTF-8. Unset, empty and overlong values all come back as an
// empty string.
std::string Env(const wchar_t* name)
{
    wchar_t value[1024] = {};
    const DWORD size = ::GetEnvironmentVariableW(name, value, 1024);
    // When the buffer is too small, the call returns the size it needs, terminator included, so
    // 1024 or more means nothing usable was copied.
    if (!size || size >= 1024)
        return {};
    // At most 1023 UTF-16 units arrive, each taking up to three bytes in UTF-8: 3069 bytes and the
    // terminator fit.
    char utf8[4096] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, value, -1, utf8, sizeof utf8, nullptr, nullptr);
    return utf8;
}

std::string Number(long value)
{
    return std::to_string(value);
}

// Console and COM calls of the program, seen through its import table.
using AttachConsoleFn = BOOL(WINAPI*)(DWORD);
using IsDebuggerPresentFn = BOOL(WINAPI*)();
using AllocConsoleFn = BOOL(WINAPI*)();
using CoInitializeExFn = HRESULT(WINAPI*)(LPVOID, DWORD);
using CoUninitializeFn = void(WINAPI*)();
// Hook fills these with the real functions. One that the program does not import by name stays
// null, and its replacement is then not installed either.
AttachConsoleFn s_attachConsole = nullptr;
IsDebuggerPresentFn s_isDebuggerPresent = nullptr;
AllocConsoleFn s_allocConsole = nullptr;
CoInitializeExFn s_coInitializeEx = nullptr;
CoUninitializeFn s_coUninitialize = nullptr;

// With "attached" or "debugger" the answer is made up and the real call is skipped, so the result
// does not depend on how the test was started. Any other mode asks the system.
BOOL WINAPI TracedAttachConsole(DWORD process)
{
    const std::string mode = Env(L"MIRVEX_TEST_CONSOLE");
    const BOOL attached = mode == "attached" ? TRUE : (mode == "debugger" ? FALSE : s_attachConsole(process));
    Trace("attach_console", "\"parent\":" + std::string(process == ATTACH_PARENT_PROCESS ? "true" : "false") +
                                ",\"result\":" + (attached ? "true" : "false"));
    return attached;
}

BOOL WINAPI TracedIsDebuggerPresent()
{
    const BOOL present = Env(L"MIRVEX_TEST_CONSOLE") == "debugger" ? TRUE : s_isDebuggerPresent();
    Trace("is_debugger_present", std::string("\"result\":") + (present ? "true" : "false"));
    return present;
}

BOOL WINAPI TracedAllocConsole()
{
    // Unlike the two calls above, this one reaches the system in every mode.
    const BOOL opened = s_allocConsole();
    Trace("alloc_console", std::string("\"result\":") + (opened ? "true" : "false"));
    return opened;
}

HRESULT WINAPI TracedCoInitializeEx(LPVOID reserved, DWORD model)
{
    // Only the bare apartment flag reads "STA"; combined with COINIT_DISABLE_OLE1DDE, 2 | 4, the
    // model is traced as "6". The line is written before the real call, so it comes ahead of
    // anything that call sets off.
    Trace("co_initialize", "\"model\":" + JsonText(model == COINIT_APARTMENTTHREADED ? "STA" : Number(model)) +
                               ",\"reserved\":" + (reserved ? "true" : "false"));
    return s_coInitializeEx(reserved, model);
}

void WINAPI TracedCoUninitialize()
{
    Trace("co_uninitialize");
    s_coUninitialize();
}

// Redirects one function in the import table of the process's executable and hands back the
// previous address. Calls from this DLL or other modules use their own tables and are not
// affected, which is why the replacements can call the system freely.
template <typename Fn> void Hook(const char* library, const char* name, Fn replacement, Fn* original)
{
    auto* base = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const auto& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!directory.VirtualAddress)
        return;
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress); entry->Name;
         ++entry) {
        // Library names in an import table vary in case, so the comparison ignores it.
        if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), library) != 0)
            continue;
        auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        // Two parallel arrays: the loader has overwritten the slots with function addresses, while
        // the name table still says which function each slot belongs to. They must advance
        // together.
        const auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(
            base + (entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk));
        for (; names->u1.AddressOfData; ++names, ++slot) {
            // An import by ordinal has no name to compare, and reading its value as an address
            // would go astray.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), name) != 0)
                continue;
            // The import table may lie in read-only memory, so the slot is made writable for the
            // exchange and then gets its old protection back.
            DWORD protection = 0;
            ::VirtualProtect(&slot->u1.Function, sizeof(void*), PAGE_READWRITE, &protection);
            *original = reinterpret_cast<Fn>(slot->u1.Function);
            // The old address has to be saved before this line, or the replacement would have
            // nothing real to call.
            slot->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
            ::VirtualProtect(&slot->u1.Function, sizeof(void*), protection, &protection);
        }
    }
}

// Library and function must both match how the program imports them; otherwise Hook changes
// nothing and the call leaves no trace line.
void HookProgramImports()
{
    Hook("kernel32.dll", "AttachConsole", &TracedAttachConsole, &s_attachConsole);
    Hook("kernel32.dll", "IsDebuggerPresent", &TracedIsDebuggerPresent, &s_isDebuggerPresent);
    Hook("kernel32.dll", "AllocConsole", &TracedAllocConsole, &s_allocConsole);
    Hook("ole32.dll", "CoInitializeEx", &TracedCoInitializeEx, &s_coInitializeEx);
    Hook("ole32.dll", "CoUninitialize", &TracedCoUninitialize, &s_coUninitialize);
}

// Writes left, top, width and height rather than the four edges: {10, 10, 1290, 730} becomes
// [10,10,1280,720].
std::string RectFields(const RECT& r)
{
    return "[" + Number(r.left) + "," + Number(r.top) + "," + Number(r.right - r.left) + "," +
           Number(r.bottom - r.top) + "]";
}

void TraceRect(HWND view)
{
    HWND top = ::GetAncestor(view, GA_ROOT);
    // The window rectangle stays in screen coordinates, but the view's is mapped to the top
    // window's client area. A view that fills the client area thus reads [0,0,w,h] wherever the
    // window stands.
    RECT window{}, client{}, content{};
    ::GetWindowRect(top, &window);
    ::GetClientRect(top, &client);
    ::GetWindowRect(view, &content);
    ::MapWindowPoints(HWND_DESKTOP, top, reinterpret_cast<POINT*>(&content), 2);
    wchar_t title[128] = {};
    ::GetWindowTextW(top, title, 128);
    char utf8Title[512] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8Title, sizeof utf8Title, nullptr, nullptr);
    wchar_t className[128] = {};
    ::GetClassNameW(top, className, 128);
    char utf8Class[512] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, className, -1, utf8Class, sizeof utf8Class, nullptr, nullptr);
    const LONG style = ::GetWindowLongW(top, GWL_STYLE);
    Trace("rect", "\"window\":" + RectFields(window) + ",\"client\":" + RectFields(client) + ",\"view\":" +
                      RectFields(content) + ",\"title\":" + JsonText(utf8Title) + ",\"class\":" + JsonText(utf8Class) +
                      ",\"visible\":" + ((style & WS_VISIBLE) ? "true" : "false") +
                      ",\"focused\":" + (::GetFocus() == view ? "true" : "false"));
}

// Drops everything up to the first colon and parses the rest: "resize:800:600" gives {800, 600}. A
// part that is no number makes std::stol throw.
std::vector<long> Numbers(const std::string& step)
{
    std::vector<long> values;
    std::stringstream in(step.substr(step.find(':') + 1));
    std::string part;
    while (std::getline(in, part, ':'))
        values.push_back(std::stol(part));
    return values;
}

// With the variable unset this stays false, so a "hold" step then never ends.
bool ReleaseFileExists()
{
    wchar_t path[MAX_PATH] = {};
    return ::GetEnvironmentVariableW(L"MIRVEX_TEST_RELEASE", path, MAX_PATH) &&
           ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

// Runs one step; false while the step waits.
bool RunStep(HWND view, const std::string& step)
{
    // Looked up for each step, because the root changes once the host takes the view out of its
    // parking window. Steps that send a message finish it before they return; "app" and "close"
    // are posted and handled later by the loop.
    HWND top = ::GetAncestor(view, GA_ROOT);
    if (step == "rect") {
        TraceRect(view);
    } else if (step == "font") {
        ::SendMessageW(top, WM_FONTCHANGE, 0, 0);
    } else if (step == "app") {
        ::PostMessageW(top, WM_APP + 7, 0, 0);
    } else if (step == "close") {
        ::PostMessageW(top, WM_CLOSE, 0, 0);
    } else if (step == "hold") {
        if (!ReleaseFileExists())
            return false;
    } else if (step.rfind("resize:", 0) == 0) {
        // These are outer window sizes, frame included. at() throws when a number is missing
        // instead of reading past the end.
        const auto v = Numbers(step);
        ::SetWindowPos(top, nullptr, 0, 0, v.at(0), v.at(1), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (step.rfind("dpi:", 0) == 0) {
        const auto v = Numbers(step);
        // The four numbers are edges, not a size: "dpi:20:20:1940:1100" suggests 1920 by 1080. The
        // message reports 144 DPI, 150 percent, whatever the numbers are. It passes a pointer to
        // this local, so it must be sent, not posted.
        RECT suggested{v.at(0), v.at(1), v.at(2), v.at(3)};
        ::SendMessageW(top, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    }
    // An unknown step also ends up here and counts as done.
    return true;
}

// Progress through the steps: "next" moves on only when a step is done, so a waiting step is tried
// again at the next tick.
struct Script
{
    std::vector<std::string> steps;
    size_t next = 0;
    bool announcedHold = false;
};
// One script for the whole process; creating another controller with a view starts it over.
Script s_script;

// Driven by the view's 50 ms timer. WM_TIMER is delivered through the message queue, so no step
// runs until messages are being dispatched.
void Tick(HWND view)
{
    if (s_script.next >= s_script.steps.size()) {
        ::KillTimer(view, 1);
        return;
    }
    const std::string& step = s_script.steps[s_script.next];
    if (RunStep(view, step)) {
        ++s_script.next;
    } else if (!s_script.announcedHold) {
        // Written once, not at every tick of the wait. The flag is not cleared afterwards, so a
        // second "hold" in the same script waits without announcing itself.
        s_script.announcedHold = true;
        Trace("holding");
    }
}

LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint also validates the window's update region; without it Windows would keep
        // sending WM_PAINT.
        HDC dc = ::BeginPaint(window, &paint);
        RECT area{};
        ::GetClientRect(window, &area);
        HBRUSH fill = ::CreateSolidBrush(RGB(0x1f, 0x6f, 0x5c));
        ::FillRect(dc, &area, fill);
        ::DeleteObject(fill);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, RGB(0xff, 0xff, 0xff));
        ::DrawTextW(dc, L"test engine view", -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        ::EndPaint(window, &paint);
        return 0;
    }
    case WM_SIZE:
        Trace("view_size", "\"width\":" + Number(LOWORD(lparam)) + ",\"height\":" + Number(HIWORD(lparam)));
        return 0;
    case WM_SETFOCUS:
        Trace("view_focus");
        return 0;
    case WM_TIMER:
        Tick(window);
        return 0;
    default:
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
}

const wchar_t kViewClass[] = L"MIRVEX_TEST_ENGINE_VIEW";

// For a second controller the class already exists and registration fails; the result is ignored
// because the first registration still serves.
void RegisterViewClass()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ViewProc;
    windowClass.hInstance = s_module;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kViewClass;
    ::RegisterClassW(&windowClass);
}

// Returns bare fields without outer braces, for the caller to join into its own trace line. Two
// arguments a and b give "args":["a","b"], none give an empty list.
std::string ProjectFields(const MxEngineProject* project)
{
    std::string args = "[";
    for (int i = 0; i < project->argumentCount; ++i)
        args += (i ? "," : "") + JsonText(project->arguments[i]);
    return "\"assets\":" + JsonText(project->assetsPath) + ",\"icu\":" + JsonText(project->icuDataPath) +
           ",\"app\":" + JsonText(project->appLibraryPath) + ",\"args\":" + args + "]";
}

} // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    // Hooking must happen once. A second pass would save the replacement as the original and make
    // it call itself without end.
    if (reason == DLL_PROCESS_ATTACH) {
        s_module = module;
        HookProgramImports();
    }
    return TRUE;
}

unsigned MxEngineGetDpiForMonitor(void* monitor)
{
    const std::string configured = Env(L"MIRVEX_TEST_DPI");
    // An unset variable means 96; text that is no number makes std::stoul throw.
    const unsigned dpi = configured.empty() ? 96u : static_cast<unsigned>(std::stoul(configured));
    Trace("monitor_dpi", "\"monitor\":" + std::string(monitor ? "true" : "false") + ",\"dpi\":" + Number(dpi));
    return dpi;
}

// The result is never null, even in the failure modes: the caller has to ask for engine and view
// separately, and still has to destroy the controller.
MxViewController* MxViewControllerCreate(int width, int height, const MxEngineProject* project)
{
    const std::string failure = Env(L"MIRVEX_TEST_ENGINE");
    Trace("controller", "\"width\":" + Number(width) + ",\"height\":" + Number(height) + "," + ProjectFields(project) +
                            ",\"failure\":" + JsonText(failure));
    auto* controller = new MxViewController;
    controller->hasEngine = failure != "no_engine";
    if (!controller->hasEngine || failure == "no_view")
        return controller;

    RegisterViewClass();
    // The view waits in a hidden window of its own until the host takes it in.
    controller->parking =
        ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, width, height, nullptr, nullptr, s_module, nullptr);
    // A WS_CHILD window needs a parent when it is created, hence the parking window first.
    controller->view = ::CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                                         controller->parking, nullptr, s_module, nullptr);
    // Steps are split at commas and empty ones dropped, so "rect,,close" gives two. Colons stay
    // inside a step for Numbers to split.
    std::stringstream steps(Env(L"MIRVEX_TEST_SCRIPT"));
    std::string step;
    s_script = {};
    while (std::getline(steps, step, ','))
        if (!step.empty())
            s_script.steps.push_back(step);
    ::SetTimer(controller->view, 1, 50, nullptr);
    return controller;
}

void MxViewControllerDestroy(MxViewController* controller)
{
    if (!controller)
        return;
    Trace("controller_destroyed");
    // The view is destroyed on its own, since once the host has taken it in, destroying the
    // parking window no longer takes it along.
    if (controller->view)
        ::DestroyWindow(controller->view);
    if (controller->parking)
        ::DestroyWindow(controller->parking);
    delete controller;
}

int MxViewControllerHasEngine(const MxViewController* controller)
{
    return controller && controller->hasEngine ? 1 : 0;
}

int MxViewControllerHasView(const MxViewController* controller)
{
    return controller && controller->view ? 1 : 0;
}

void* MxViewControllerGetNativeWindow(const MxViewController* controller)
{
    return controller ? controller->view : nullptr;
}

// Returns 0 for every message and leaves the result pointer untouched; the call is only observed,
// and only for messages that Traced picks.
int MxViewControllerHandleTopLevelWindowProc(MxViewController*, void*, unsigned message, uintptr_t, intptr_t, intptr_t*)
{
    if (mirvex::testing::Traced(message))
        Trace("engine_message", "\"msg\":" + JsonText(MessageName(message)));
    return 0;
}

void MxEngineReloadSystemFonts(MxViewController*)
{
    Trace("reload_fonts");
}

// Each call makes a new registrar, even for a name seen before. The controller must not be null,
// and the pointer is good until that controller is destroyed.
MxPluginRegistrar* MxEngineGetPluginRegistrar(MxViewController* controller, const char* pluginName)
{
    Trace("registrar", "\"plugin\":" + JsonText(pluginName));
    controller->registrars.push_back(std::make_unique<MxPluginRegistrar>(MxPluginRegistrar{pluginName}));
    return controller->registrars.back().get();
}

// The handler and its data are not kept, so no message is ever delivered to a plug-in; only the
// registration is recorded.
void MxPluginRegistrarSetMessageHandler(MxPluginRegistrar* registrar, const char* channel, MxMessageHandler, void*)
{
    Trace("register",
          "\"plugin\":" + JsonText(registrar ? registrar->plugin : "") + ",\"channel\":" + JsonText(channel));
}

void MxEngineResyncOutputStreams(void)
{
    Trace("resync_output");
}

int MxViewControllerOpenWindow(MxViewController*, const char*, int, int, int, int)
{
    return 0;
}

// Returns at once without dispatching messages, so it does not move the script forward.
void MxViewControllerRunLoop(MxViewController*) {}
}
