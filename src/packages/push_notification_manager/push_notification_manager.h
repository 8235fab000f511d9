#pragma once

#include "packages/push_notification_manager/messaging_client.h"

#include <QVariantMap>

#include "core/managers/di/di.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace mirvex {

class ILogManager;
class IPermissionManager;

class IPushNotificationManager
{
public:
    virtual ~IPushNotificationManager() = default;
    virtual QCoro::Task<> initialize() = 0;
    virtual QCoro::Task<bool> checkAndUpdatePermissionStatus() = 0;
    virtual QCoro::Task<bool> requestPermission() = 0;
};

class FirebasePushNotificationManager : public IPushNotificationManager,
                                        public std::enable_shared_from_this<FirebasePushNotificationManager>
{
public:
    using BackgroundCallback = std::function<void(const QVariantMap&)>;

    FirebasePushNotificationManager(std::shared_ptr<IMessagingClient> client, std::shared_ptr<ILogManager> log,
                                    std::shared_ptr<IPermissionManager> permissions, bool permissionGranted = false);

    QCoro::Task<> initialize() override;
    QCoro::Task<bool> checkAndUpdatePermissionStatus() override;
    QCoro::Task<bool> requestPermission() override;
    // Installs a callback that does nothing and registers the background handler with the client.
    void setOnBackgroundMessageListener();
    // Hands the message, as a map, to the background callback when one is set.
    void firebaseMessagingBackgroundHandler(const RemoteMessage& message) const;

    [[nodiscard]] bool permissionGranted() const { return m_permissionGranted; }

private:
    std::shared_ptr<IMessagingClient> m_client;
    std::shared_ptr<ILogManager> m_log;
    std::shared_ptr<IPermissionManager> m_permissions;
    bool m_permissionGranted = false;
    BackgroundCallback m_backgroundCallback;
};

// Builds the manager with permission not granted, installs the background listener and starts initialising; the
// registration's factory.
std::shared_ptr<FirebasePushNotificationManager> makePushNotificationManager();

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IPushNotificationManager)
