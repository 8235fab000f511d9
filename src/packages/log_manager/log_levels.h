#pragma once

#include "core/managers/log/log_level.h"

#include <QString>

namespace mirvex::log_manager {

// The package speaks the application's levels; only its text form carries its own name.
using LogLevels = ::mirvex::LogLevel;

[[nodiscard]] inline int logLevelsSeverity(LogLevels level)
{
    return logLevelSeverity(level);
}
[[nodiscard]] inline QString logLevelsLabel(LogLevels level)
{
    return logLevelLabel(level);
}
[[nodiscard]] inline int logLevelsColour(LogLevels level)
{
    return logLevelColour(level);
}
// "LogLevels(<severity>, <label>, <colour>)"
[[nodiscard]] QString logLevelsToString(LogLevels level);

} // namespace mirvex::log_manager
