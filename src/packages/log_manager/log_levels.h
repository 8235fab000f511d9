#pragma once

#include <QString>

namespace mirvex::log_manager {

// The package's levels, in the same order as the application's LogLevel.
enum class LogLevels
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

[[nodiscard]] int logLevelsSeverity(LogLevels level);
[[nodiscard]] QString logLevelsLabel(LogLevels level);
[[nodiscard]] int logLevelsColour(LogLevels level);
// "LogLevels(<severity>, <label>, <colour>)"
[[nodiscard]] QString logLevelsToString(LogLevels level);

} // namespace mirvex::log_manager
