#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace mirvex {

class ILogManager;

enum class AuthorizationStatus
{
    authorized,
    denied,
    notDetermined,
    provisional
};

struct RemoteNotification
{
    std::optional<QString> title;
    std::optional<QString> body;
};

struct RemoteMessage
{
    QVariantMap data;
    std::optional<RemoteNotification> notification;
    std::optional<QString> messageId;
    std::optional<QDateTime> sentTime;
    std::optional<int> ttl;
};

struct RemoteMessageExtensions
{
    // data, notification, title, body, messageId, sentTime (ISO-8601), ttl; missing values are null.
    [[nodiscard]] static QVariantMap toCompleteMap(const RemoteMessage& message);
};

// The cloud messaging client.
class IMessagingClient
{
public:
    using BackgroundHandler = std::function<void(const RemoteMessage&)>;
    virtual ~IMessagingClient() = default;
    virtual QCoro::Task<AuthorizationStatus> getNotificationSettings() = 0;
    virtual QCoro::Task<AuthorizationStatus> requestPermission() = 0;
    virtual QCoro::Task<> setForegroundNotificationPresentationOptions() = 0;
    virtual void onBackgroundMessage(BackgroundHandler handler) = 0;
};

// No cloud messaging service is used here: the client logs what it would do and reports the permission it
// would have after a request.
class LoggingMessagingClient : public IMessagingClient
{
public:
    explicit LoggingMessagingClient(std::shared_ptr<ILogManager> log);
    QCoro::Task<AuthorizationStatus> getNotificationSettings() override;
    QCoro::Task<AuthorizationStatus> requestPermission() override;
    QCoro::Task<> setForegroundNotificationPresentationOptions() override;
    void onBackgroundMessage(BackgroundHandler handler) override;

private:
    void log(const QString& message) const;

    std::shared_ptr<ILogManager> m_log;
    AuthorizationStatus m_status = AuthorizationStatus::notDetermined;
    BackgroundHandler m_handler;
};

} // namespace mirvex
