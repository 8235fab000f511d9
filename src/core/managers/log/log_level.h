#pragma once

#include <QString>

namespace mirvex {

// Levels of the application's log, from the most verbose to none.
enum class LogLevel
{
    all,
    trace,
    debug,
    info,
    warning,
    error,
    fatal,
    off
};

// Severity falls from all (1000) to off (0).
[[nodiscard]] int logLevelSeverity(LogLevel level);
[[nodiscard]] QString logLevelLabel(LogLevel level);
// xterm-256 colour index used on the console.
[[nodiscard]] int logLevelColour(LogLevel level);
[[nodiscard]] QString logLevelName(LogLevel level);
// "LogLevel(<severity>, <label>, <colour>)"
[[nodiscard]] QString logLevelToString(LogLevel level);
// Compares by severity: negative when a is less severe-numbered than b.
[[nodiscard]] int compareLogLevels(LogLevel a, LogLevel b);

} // namespace mirvex
