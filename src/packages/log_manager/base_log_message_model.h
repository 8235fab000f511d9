#pragma once

#include "packages/log_manager/log_levels.h"

#include <QMetaType>
#include <QString>

#include <optional>

namespace mirvex::log_manager {

// One message of the package's log, as the crash reporter receives it.
struct BaseLogMessageModel
{
    QString message;
    std::optional<QString> error;
    std::optional<QString> stackTrace;
    LogLevels level = LogLevels::error;
};

} // namespace mirvex::log_manager

Q_DECLARE_METATYPE(mirvex::log_manager::BaseLogMessageModel)
