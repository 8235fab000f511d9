/*
 * Flattens a cloud message into a map and provides a messaging client that logs its calls instead
 * of reaching a service. The client keeps a permission status in memory: it starts as
 * notDetermined, and a request turns it to authorized, which later settings reads then return. A
 * background handler is stored, and a later one replaces it. The logger may be null, as all
 * logging goes through one helper that tests it.
 */
#include "packages/push_notification_manager/messaging_client.h"

#include "core/managers/log/i_log_manager.h"

namespace mirvex {

namespace {

// Keeps missing apart from empty: no value gives a null variant, an empty string stays a string.
QVariant orNull(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

QVariantMap RemoteMessageExtensions::toCompleteMap(const RemoteMessage& message)
{
    QVariantMap map;
    map.insert(QStringLiteral("data"), message.data);
    // Stays null when the message has no notification, yet the key is still inserted, so the map
    // has the same seven keys for every message.
    QVariant notification;
    if (message.notification) {
        notification = QVariantMap{{QStringLiteral("title"), orNull(message.notification->title)},
                                   {QStringLiteral("body"), orNull(message.notification->body)}};
    }
    map.insert(QStringLiteral("notification"), notification);
    // Title and body appear twice, nested and at the top level. With title "Hi" and no body, both
    // places hold "Hi" and a null body.
    map.insert(QStringLiteral("title"), message.notification ? orNull(message.notification->title) : QVariant());
    map.insert(QStringLiteral("body"), message.notification ? orNull(message.notification->body) : QVariant());
    map.insert(QStringLiteral("messageId"), orNull(message.messageId));
    map.insert(QStringLiteral("sentTime"),
               message.sentTime ? QVariant(message.sentTime->toString(Qt::ISODateWithMs)) : QVariant());
    map.insert(QStringLiteral("ttl"), message.ttl ? QVariant(*message.ttl) : QVariant());
    return map;
}

LoggingMessagingClient::LoggingMessagingClient(std::shared_ptr<ILogManager> log) : m_log(std::move(log)) {}

void LoggingMessagingClient::log(const QString& message) const
{
    if (m_log)
        m_log->lDebug(message);
}

QCoro::Task<AuthorizationStatus> LoggingMessagingClient::getNotificationSettings()
{
    log(QStringLiteral("Would read the cloud messaging notification settings"));
    co_return m_status;
}

QCoro::Task<AuthorizationStatus> LoggingMessagingClient::requestPermission()
{
    log(QStringLiteral("Would ask cloud messaging for notification permission"));
    m_status = AuthorizationStatus::authorized;
    co_return m_status;
}

QCoro::Task<> LoggingMessagingClient::setForegroundNotificationPresentationOptions()
{
    log(QStringLiteral("Would set the foreground presentation options to their defaults"));
    co_return;
}

void LoggingMessagingClient::onBackgroundMessage(BackgroundHandler handler)
{
    log(QStringLiteral("Would register the background message handler"));
    m_handler = std::move(handler);
}

} // namespace mirvex
