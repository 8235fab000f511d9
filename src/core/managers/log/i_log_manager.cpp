/*
 * Formats caught errors as prefixed lines and sends them through lError().
 */
#include "core/managers/log/i_log_manager.h"

namespace mirvex {

void ILogManager::logFrameworkError(const FrameworkErrorDetails& details)
{
    if (details.silent)
        return;
    // Only the message gets the prefix; the error keeps the bare text. Reporting stays on through
    // the default argument.
    lError(QStringLiteral("Framework Error: ") + details.exception, details.exception, details.stack);
}

bool ILogManager::logPlatformDispatcherError(const QString& error, const std::optional<QString>& stackTrace)
{
    lError(QStringLiteral("Platform Dispatcher Error: ") + error, error, stackTrace);
    return true;
}

} // namespace mirvex
