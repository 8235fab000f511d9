#pragma once

#include "core/managers/log/log_level.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirvex {

// One call of a logger: what the printer receives.
struct LogEvent
{
    LogLevel level = LogLevel::info;
    QString message;
    std::optional<QString> error;
    std::optional<QString> stackTrace;
    QDateTime time;
};

// The printed lines of one event, handed to outputs and output listeners.
struct OutputEvent
{
    LogEvent origin;
    QStringList lines;
};

} // namespace mirvex
