/*
 * Stands in for a notification service by keeping the settings and handler it is given and logging
 * the start-up it would do. The logger may be null, in which case it works silently.
 */
#include "packages/local_notification_manager/local_notification_plugin.h"

#include "core/managers/log/i_log_manager.h"

namespace mirvex {

LoggingLocalNotificationPlugin::LoggingLocalNotificationPlugin(std::shared_ptr<ILogManager> log) : m_log(std::move(log))
{}

QCoro::Task<bool> LoggingLocalNotificationPlugin::initialize(LocalNotificationInitSettings settings)
{
    m_settings = std::move(settings);
    // Reads the stored member, since the parameter has just been moved from.
    if (m_log)
        m_log->lDebug(QStringLiteral("Would initialise the notification service with the icon ") + m_settings.icon +
                      QStringLiteral(" and the default action \"") + m_settings.linuxDefaultActionName +
                      QStringLiteral("\""));
    co_return true;
}

void LoggingLocalNotificationPlugin::setBackgroundResponseHandler(
    std::function<bool(const NotificationResponse&)> handler)
{
    // Replaces the earlier handler, so one is held at a time.
    m_backgroundHandler = std::move(handler);
}

} // namespace mirvex
