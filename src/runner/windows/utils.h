#pragma once

#include <string>
#include <vector>

namespace mirvex::runner {

// Opens a console for the process and points the standard output and error there.
void OpenDebugConsole();

// The process's command line without the program path, each element as UTF-8; empty when it cannot be split.
[[nodiscard]] std::vector<std::string> CommandLineArguments();

// Splits a command line as the system does and drops the program path.
[[nodiscard]] std::vector<std::string> CommandLineArguments(const wchar_t* commandLine);

// UTF-8 form of a wide text; empty for null and for text that is not valid UTF-16 (an unpaired surrogate).
[[nodiscard]] std::string ToUtf8(const wchar_t* wide);

} // namespace mirvex::runner
