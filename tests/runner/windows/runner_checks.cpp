// Checks of the runner's parts that the program alone cannot show: the argument conversion, the window's
// life cycle around its engine, the window class and the quit message. Prints one line per failure; the exit
// code is the number of failures. The test engine writes its trace as it goes.
#include "engine_project.h"
#include "engine_window.h"
#include "utils.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

using mirvex::runner::CommandLineArguments;
using mirvex::runner::EngineProject;
using mirvex::runner::EngineWindow;
using mirvex::runner::ToUtf8;
using mirvex::runner::Win32Window;

namespace {

int s_failures = 0;

void Expect(bool condition, const char* what)
{
    if (!condition) {
        ++s_failures;
        std::printf("FAIL %s\n", what);
    }
}

void CheckArguments()
{
    struct Case
    {
        const char* name;
        const wchar_t* commandLine;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"program path only", L"\"C:\\Program Files\\Mirvex\\Mirvex.exe\"", {}},
        {"plain arguments", L"Mirvex.exe web_view_title_bar 7", {"web_view_title_bar", "7"}},
        {"quoted with space", L"Mirvex.exe \"two words\"", {"two words"}},
        {"non-ASCII", L"Mirvex.exe h\u00e9llo \u65e5\u672c", {"h\xc3\xa9llo", "\xe6\x97\xa5\xe6\x9c\xac"}},
        {"surrogate pair", L"Mirvex.exe \U0001F600", {"\xf0\x9f\x98\x80"}},
        {"lone surrogate keeps its place", L"Mirvex.exe a \xd800 b", {"a", "", "b"}},
        {"lone low surrogate", L"Mirvex.exe x\xdc00y", {""}},
    };
    for (const auto& c : cases) {
        const auto actual = CommandLineArguments(c.commandLine);
        if (actual != c.expected) {
            ++s_failures;
            std::printf("FAIL arguments: %s (%zu arguments)\n", c.name, actual.size());
        }
    }
    Expect(ToUtf8(nullptr).empty(), "ToUtf8(null) is empty");
    Expect(ToUtf8(L"").empty(), "ToUtf8(\"\") is empty");
}

// Sends a font change from inside the destruction, after the engine is gone.
class LateFontWindow : public EngineWindow
{
public:
    using EngineWindow::EngineWindow;
    HWND saved = nullptr;

protected:
    void OnWindowDestroyed() override
    {
        EngineWindow::OnWindowDestroyed();
        if (saved)
            ::SendMessageW(saved, WM_FONTCHANGE, 0, 0);
    }
};

bool QuitPosted()
{
    MSG message;
    bool quit = false;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        quit = quit || message.message == WM_QUIT;
    return quit;
}

void CheckWindowLifeCycle()
{
    EngineProject project("data");
    {
        LateFontWindow window(project);
        Expect(Win32Window::LiveWindowCount() == 1, "one live window");
        Expect(window.OpenWindow(L"MIRVEX", {10, 10}, {1280, 720}), "window opens");
        Expect(Win32Window::ClassRegistered(), "class registered while the window lives");
        window.saved = window.GetHandle();
        ::SendMessageW(window.GetHandle(), WM_FONTCHANGE, 0, 0); // reloads: the engine lives
        ::DestroyWindow(window.GetHandle());                     // then one more, after the engine
        Expect(window.GetHandle() == nullptr, "handle cleared on destruction");
        Expect(!QuitPosted(), "no quit message unless asked for");
        Expect(Win32Window::ClassRegistered(), "class stays registered while the object lives");

        // The same object opens again on the class it kept.
        Expect(window.OpenWindow(L"MIRVEX", {10, 10}, {1280, 720}), "window opens again");
        window.saved = nullptr;
        window.SetQuitWhenDestroyed(true);
        ::DestroyWindow(window.GetHandle());
        Expect(QuitPosted(), "quit message when asked for");
    }
    Expect(Win32Window::LiveWindowCount() == 0, "no live window");
    Expect(!Win32Window::ClassRegistered(), "class unregistered with the last window");
    WNDCLASSW unused;
    Expect(!::GetClassInfoW(::GetModuleHandleW(nullptr), mirvex::runner::kWindowClassName, &unused),
           "the system no longer knows the class");
}

} // namespace

int main()
{
    CheckArguments();
    CheckWindowLifeCycle();
    std::printf("%d failures\n", s_failures);
    return s_failures;
}
