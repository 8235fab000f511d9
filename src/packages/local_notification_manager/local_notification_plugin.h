#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace mirvex {

class ILogManager;

// The plug-in's reply to a tapped notification.
struct NotificationResponse
{
    int id = 0;
    std::optional<QString> actionId;
    std::optional<QString> input;
    std::optional<QString> payload;
};

struct LocalNotificationInitSettings
{
    QString icon;
    QString linuxDefaultActionName;
    // Notifications that arrive in the foreground on Apple systems: id, title, body, payload.
    std::function<void(int, const std::optional<QString>&, const std::optional<QString>&,
                       const std::optional<QString>&)>
        onForegroundNotification;
    std::function<void(const NotificationResponse&)> onResponse;
};

// The local-notification plug-in.
class ILocalNotificationPlugin
{
public:
    virtual ~ILocalNotificationPlugin() = default;
    virtual QCoro::Task<bool> initialize(LocalNotificationInitSettings settings) = 0;
    // The process-wide handler of replies that arrive while the app is in the background.
    virtual void setBackgroundResponseHandler(std::function<bool(const NotificationResponse&)> handler) = 0;
};

// No notification service is used here: the plug-in logs what it would do.
class LoggingLocalNotificationPlugin : public ILocalNotificationPlugin
{
public:
    explicit LoggingLocalNotificationPlugin(std::shared_ptr<ILogManager> log);
    QCoro::Task<bool> initialize(LocalNotificationInitSettings settings) override;
    void setBackgroundResponseHandler(std::function<bool(const NotificationResponse&)> handler) override;

private:
    std::shared_ptr<ILogManager> m_log;
    LocalNotificationInitSettings m_settings;
    std::function<bool(const NotificationResponse&)> m_backgroundHandler;
};

} // namespace mirvex
