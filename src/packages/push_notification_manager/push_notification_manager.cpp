/*
 * Tracks whether push notifications are permitted and passes background messages on as maps.
 * Initialisation first reads the messaging client's current status, then asks the client and the
 * permission manager, and the shared flag ends up holding the last answer obtained. Background
 * messages go from the client through a weak reference to the manager, which converts them for its
 * callback. The factory installs that listener before it starts initialisation as a detached
 * coroutine. The manager must be owned by a shared pointer for the listener to reach it.
 */
#include "packages/push_notification_manager/push_notification_manager.h"

#include "core/managers/di/di.h"
#include "core/managers/log/i_log_manager.h"
#include "packages/permission_manager/permission_manager.h"

#include <stdexcept>

namespace mirvex {

namespace {

// Provisional counts as permission here, while the permission manager's answer must be exactly
// granted.
bool allows(AuthorizationStatus status)
{
    return status == AuthorizationStatus::authorized || status == AuthorizationStatus::provisional;
}

QString flagText(bool flag)
{
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

QCoro::Task<> initializePushDetached(std::shared_ptr<FirebasePushNotificationManager> manager)
{
    try {
        // The by-value parameter keeps the manager alive until this finishes, even if the
        // factory's caller drops its pointer.
        co_await manager->initialize();
    } catch (const std::exception&) {
        // Logged where it arose.
    }
}

} // namespace

FirebasePushNotificationManager::FirebasePushNotificationManager(std::shared_ptr<IMessagingClient> client,
                                                                 std::shared_ptr<ILogManager> log,
                                                                 std::shared_ptr<IPermissionManager> permissions,
                                                                 bool permissionGranted)
    : m_client(std::move(client)), m_log(std::move(log)), m_permissions(std::move(permissions)),
      m_permissionGranted(permissionGranted)
{}

QCoro::Task<> FirebasePushNotificationManager::initialize()
{
    // An exception from this check leaves initialize and skips the request, whereas
    // requestPermission catches std::exception itself. With the factory's logging client and
    // desktop permissions, the flag goes from false (notDetermined) to true (authorized, then
    // granted).
    co_await checkAndUpdatePermissionStatus();
    co_await requestPermission();
    m_log->lDebug(QStringLiteral("FirebasePushNotificationManager initialized"));
}

QCoro::Task<bool> FirebasePushNotificationManager::checkAndUpdatePermissionStatus()
{
    m_permissionGranted = allows(co_await m_client->getNotificationSettings());
    m_log->lDebug(QStringLiteral("FirebasePushNotificationManager permission status checked: ") +
                  flagText(m_permissionGranted));
    co_return m_permissionGranted;
}

QCoro::Task<bool> FirebasePushNotificationManager::requestPermission()
{
    try {
        const AuthorizationStatus answer = co_await m_client->requestPermission();
        co_await m_client->setForegroundNotificationPresentationOptions();
        // Holds the client's answer in case the next step throws; otherwise it is overwritten. If
        // the client says authorized and the permission manager says denied, the result is false;
        // if the permission manager throws instead, it stays true.
        m_permissionGranted = allows(answer);
        m_permissionGranted = (co_await m_permissions->checkAndRequestPermission(PermissionTypes::notification)) ==
                              PermissionStatusTypes::granted;
        m_log->lDebug(QStringLiteral("FirebasePushNotificationManager permission status updated: ") +
                      flagText(m_permissionGranted));
    } catch (const std::exception& e) {
        m_log->lError(QStringLiteral("FirebasePushNotificationManager permission request failed: ") +
                      QString::fromUtf8(e.what()));
    }
    // After a caught failure this is the last value stored, which may date from the earlier check,
    // so true does not prove that the request succeeded.
    co_return m_permissionGranted;
}

void FirebasePushNotificationManager::setOnBackgroundMessageListener()
{
    m_backgroundCallback = [](const QVariantMap&) {};
    // The manager owns the client and the client keeps the handler, so a strong pointer here would
    // form a cycle that never frees them. Called before a shared pointer owns the manager, as in
    // its constructor, this would give an empty pointer and messages would be dropped.
    std::weak_ptr<FirebasePushNotificationManager> weak = weak_from_this();
    m_client->onBackgroundMessage([weak](const RemoteMessage& message) {
        // The lock also holds the manager for the length of the call; once it is gone, messages
        // are ignored.
        if (const auto self = weak.lock())
            self->firebaseMessagingBackgroundHandler(message);
    });
}

void FirebasePushNotificationManager::firebaseMessagingBackgroundHandler(const RemoteMessage& message) const
{
    if (m_backgroundCallback)
        m_backgroundCallback(RemoteMessageExtensions::toCompleteMap(message));
}

std::shared_ptr<FirebasePushNotificationManager> makePushNotificationManager()
{
    const std::shared_ptr<ILogManager> log = DI::getI<ILogManager>();
    auto permissions = std::make_shared<PermissionManagerImpl>(std::make_shared<DesktopOsPermissions>(log));
    auto manager = std::make_shared<FirebasePushNotificationManager>(std::make_shared<LoggingMessagingClient>(log), log,
                                                                     permissions, false);
    // Needs the finished shared pointer, and runs first so that the handler is registered before
    // any permission request.
    manager->setOnBackgroundMessageListener();
    initializePushDetached(manager);
    return manager;
}

} // namespace mirvex
