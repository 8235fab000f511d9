#pragma once

// JSON-lines trace shared by the test engine and the stub plug-ins: one object per line, appended to the file
// named by MIRVEX_TEST_TRACE.

#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace mirvex::testing {

inline std::string JsonText(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// Appends {"ev":"<event>",<fields>} as one line.
inline void Trace(std::string_view event, const std::string& fields = {})
{
    wchar_t path[MAX_PATH] = {};
    if (!::GetEnvironmentVariableW(L"MIRVEX_TEST_TRACE", path, MAX_PATH))
        return;
    HANDLE file = ::CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    std::string line = "{\"ev\":" + JsonText(event);
    if (!fields.empty())
        line += "," + fields;
    line += "}\n";
    DWORD written = 0;
    ::WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    ::CloseHandle(file);
}

inline std::string MessageName(unsigned message)
{
    switch (message) {
    case WM_CLOSE:
        return "WM_CLOSE";
    case WM_DESTROY:
        return "WM_DESTROY";
    case WM_FONTCHANGE:
        return "WM_FONTCHANGE";
    case WM_DPICHANGED:
        return "WM_DPICHANGED";
    case WM_APP + 7:
        return "WM_APP+7";
    default:
        return std::to_string(message);
    }
}

// The messages the trace follows; the rest would only make it long.
inline bool Traced(unsigned message)
{
    return message == WM_CLOSE || message == WM_DESTROY || message == WM_FONTCHANGE || message == WM_DPICHANGED ||
           message == WM_APP + 7;
}

} // namespace mirvex::testing
