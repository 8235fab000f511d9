/*
 * Gives the runner a debug console and its command line as UTF-8. Both argument overloads end in
 * the one that takes a text, which splits it and passes each element after the first through
 * ToUtf8.
 */
#include "utils.h"

#include "engine_api.h"

#include <windows.h>

#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>

namespace mirvex::runner {

void OpenDebugConsole()
{
    // Fails when the process already has a console; the streams then stay as they are.
    if (!::AllocConsole())
        return;
    FILE* unused = nullptr;
    if (freopen_s(&unused, "CONOUT$", "w", stdout))
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&unused, "CONOUT$", "w", stderr))
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
    MxEngineResyncOutputStreams();
}

std::vector<std::string> CommandLineArguments()
{
    return CommandLineArguments(::GetCommandLineW());
}

std::vector<std::string> CommandLineArguments(const wchar_t* commandLine)
{
    int count = 0;
    wchar_t** argv = ::CommandLineToArgvW(commandLine, &count);
    if (!argv)
        return {};
    std::vector<std::string> arguments;
    // The first element is the program path, which the app never sees.
    for (int i = 1; i < count; ++i)
        arguments.push_back(ToUtf8(argv[i]));
    ::LocalFree(argv);
    return arguments;
}

std::string ToUtf8(const wchar_t* wide)
{
    if (!wide)
        return {};
    // Length -1 counts the terminating null too: "é" gives 3, and the text is cut to 2 bytes
    // below.
    const int size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string text(static_cast<size_t>(size), '\0');
    const int written =
        ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, -1, text.data(), size, nullptr, nullptr);
    if (written <= 0)
        return {};
    // At least 1 here, so the subtraction cannot wrap.
    text.resize(static_cast<size_t>(written - 1)); // without the terminating null
    return text;
}

} // namespace mirvex::runner
