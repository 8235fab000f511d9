/*
 * Builds a log level's text form from its severity, label and colour, in that order.
 */
#include "packages/log_manager/log_levels.h"

namespace mirvex::log_manager {

QString logLevelsToString(LogLevels level)
{
    return QStringLiteral("LogLevels(%1, %2, %3)")
        .arg(logLevelSeverity(level))
        .arg(logLevelLabel(level))
        .arg(logLevelColour(level));
}

} // namespace mirvex::log_manager
