/*
 * Defines how the application starts local notifications and receives their events: an interface
 * with one asynchronous start and two event handlers, and an implementation over a logger, a
 * permission manager and a plug-in. Plug-in replies are turned into a response struct of this
 * layer, so the handlers take a type separate from the plug-in's. Channel settings sit in the
 * manager with their defaults and can be read but not set from outside.
 */
#pragma once

#include "packages/local_notification_manager/local_notification_plugin.h"

#include <QString>

#include "core/managers/di/di.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace mirvex {

// Forward declarations are enough for the shared pointers below; the source file includes the full
// types, whose methods it calls.
class ILogManager;
class IPermissionManager;

struct CustomNotificationResponseModel
{
    int id = 0;
    // Unset and empty differ in these fields: the log shows an unset one as null and an empty one
    // as no text.
    std::optional<QString> actionId;
    std::optional<QString> input;
    std::optional<QString> payload;

    static CustomNotificationResponseModel fromNotificationResponse(const NotificationResponse& response);
};

enum class NotificationImportance
{
    // Comes first, so a zero-initialised importance means unspecified, whereas the settings struct
    // below starts at normal.
    unspecified,
    none,
    min,
    low,
    normal,
    high,
    max
};
enum class NotificationPriority
{
    min,
    low,
    normal,
    high,
    max
};
enum class NotificationVisibility
{
    secret,
    // The suffix here and on the next value is needed because private and public are C++ keywords.
    privateVisibility,
    publicVisibility
};

struct CustomLocalNotificationSettings
{
    QString channelId = QStringLiteral("default_channel");
    QString channelName = QStringLiteral("Default Channel");
    QString channelDescription = QStringLiteral("Default notification channel");
    // The same text is written separately in initialize, so changing it here does not change the
    // icon the plug-in gets.
    QString icon = QStringLiteral("@mipmap/ic_launcher");
    NotificationImportance importance = NotificationImportance::normal;
    NotificationPriority priority = NotificationPriority::normal;
    NotificationVisibility visibility = NotificationVisibility::privateVisibility;
};

class ILocalNotificationManager
{
public:
    virtual ~ILocalNotificationManager() = default;
    // The implementation yields true on success and reports failure by an exception, not by false.
    virtual QCoro::Task<bool> initialize() = 0;
    virtual bool onDidReceiveNotificationResponse(const CustomNotificationResponseModel& response) = 0;
    virtual bool onDidReceiveLocalNotification(int id, const std::optional<QString>& title,
                                               const std::optional<QString>& body,
                                               const std::optional<QString>& payload) = 0;
};

class LocalNotificationManagerImpl : public ILocalNotificationManager
{
public:
    LocalNotificationManagerImpl(std::shared_ptr<ILogManager> log, std::shared_ptr<IPermissionManager> permissions,
                                 std::shared_ptr<ILocalNotificationPlugin> plugin);

    // Throws after logging when a step fails.
    QCoro::Task<bool> initialize() override;
    bool onDidReceiveNotificationResponse(const CustomNotificationResponseModel& response) override;
    bool onDidReceiveLocalNotification(int id, const std::optional<QString>& title, const std::optional<QString>& body,
                                       const std::optional<QString>& payload) override;

    // Gives a reference into the manager, valid only as long as the manager lives.
    [[nodiscard]] const CustomLocalNotificationSettings& channelSettings() const { return m_settings; }

private:
    void initializeTimeZone();

    std::shared_ptr<ILogManager> m_log;
    std::shared_ptr<IPermissionManager> m_permissions;
    std::shared_ptr<ILocalNotificationPlugin> m_plugin;
    CustomLocalNotificationSettings m_settings;
};

// Builds the manager on the registry's logger and starts its initialisation without waiting; the registration's
// factory.
std::shared_ptr<LocalNotificationManagerImpl> makeLocalNotificationManager();

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::ILocalNotificationManager)
