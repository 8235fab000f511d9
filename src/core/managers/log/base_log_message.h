#pragma once

#include "core/managers/log/log_level.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace mirvex {

// One message of the application's log as the reporters and stream listeners see it.
struct BaseLogMessage
{
    QString message;
    std::optional<QString> error;
    std::optional<QString> stackTrace;
    LogLevel level = LogLevel::error;
};

} // namespace mirvex

Q_DECLARE_METATYPE(mirvex::BaseLogMessage)
