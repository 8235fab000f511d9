#include "packages/log_manager/log_levels.h"

#include "core/managers/log/log_level.h"

namespace mirvex::log_manager {

namespace {

// The package mirrors the application's table value for value.
LogLevel mirror(LogLevels level)
{
    return static_cast<LogLevel>(static_cast<int>(level));
}

} // namespace

int logLevelsSeverity(LogLevels level)
{
    return logLevelSeverity(mirror(level));
}

QString logLevelsLabel(LogLevels level)
{
    return logLevelLabel(mirror(level));
}

int logLevelsColour(LogLevels level)
{
    return logLevelColour(mirror(level));
}

QString logLevelsToString(LogLevels level)
{
    return QStringLiteral("LogLevels(%1, %2, %3)")
        .arg(logLevelsSeverity(level))
        .arg(logLevelsLabel(level))
        .arg(logLevelsColour(level));
}

} // namespace mirvex::log_manager
