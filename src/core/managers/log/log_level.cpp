/*
 * Maps each log level to a severity, a mark, a console colour and a name, with one switch for each
 * property. The switches have no default branch, so a compiler that warns about unhandled
 * enumerators points at each one when a level is added. The return after a switch covers values
 * outside the enumeration. Text form and comparison are built on these lookups.
 */
#include "core/managers/log/log_level.h"

namespace mirvex {

// The numbers run against the enumerator order: all comes first in the enum but has the highest
// value here. Comparing raw enum values therefore gives the opposite order to compareLogLevels().
int logLevelSeverity(LogLevel level)
{
    switch (level) {
    case LogLevel::all:
        return 1000;
    case LogLevel::trace:
        return 600;
    case LogLevel::debug:
        return 500;
    case LogLevel::info:
        return 400;
    case LogLevel::warning:
        return 300;
    case LogLevel::error:
        return 200;
    case LogLevel::fatal:
        return 100;
    case LogLevel::off:
        return 0;
    }
    return 0;
}

QString logLevelLabel(LogLevel level)
{
    switch (level) {
    case LogLevel::all:
        return QStringLiteral("🔄");
    case LogLevel::trace:
        return QStringLiteral("🔍");
    case LogLevel::debug:
        return QStringLiteral("🐛");
    case LogLevel::info:
        return QStringLiteral("ℹ️");
    case LogLevel::warning:
        return QStringLiteral("⚠️");
    case LogLevel::error:
        return QStringLiteral("❌");
    case LogLevel::fatal:
        return QStringLiteral("💣");
    case LogLevel::off:
        return QStringLiteral("🚫");
    }
    return {};
}

int logLevelColour(LogLevel level)
{
    switch (level) {
    case LogLevel::all:
        return 250;
    case LogLevel::trace:
        return 244;
    case LogLevel::debug:
        return 248;
    case LogLevel::info:
        return 39;
    case LogLevel::warning:
        return 208;
    case LogLevel::error:
        return 196;
    case LogLevel::fatal:
        return 199;
    case LogLevel::off:
        return 0;
    }
    return 0;
}

QString logLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::all:
        return QStringLiteral("all");
    case LogLevel::trace:
        return QStringLiteral("trace");
    case LogLevel::debug:
        return QStringLiteral("debug");
    case LogLevel::info:
        return QStringLiteral("info");
    case LogLevel::warning:
        return QStringLiteral("warning");
    case LogLevel::error:
        return QStringLiteral("error");
    case LogLevel::fatal:
        return QStringLiteral("fatal");
    case LogLevel::off:
        return QStringLiteral("off");
    }
    return {};
}

// Info, for example, gives "LogLevel(400, ℹ️, 39)".
QString logLevelToString(LogLevel level)
{
    return QStringLiteral("LogLevel(%1, %2, %3)")
        .arg(logLevelSeverity(level))
        .arg(logLevelLabel(level))
        .arg(logLevelColour(level));
}

// The graver level counts as the smaller one: error against info gives 200 - 400 = -200. The
// result is 0 only for equal levels, as no two named levels share a severity.
int compareLogLevels(LogLevel a, LogLevel b)
{
    return logLevelSeverity(a) - logLevelSeverity(b);
}

} // namespace mirvex
