/*
 * Brings local notifications up and logs what comes back from them. The factory wires the
 * registry's logger, a permission manager and a logging plug-in into one shared manager, then
 * starts its initialisation as a detached coroutine. That coroutine checks the system time zone,
 * hands the plug-in its settings and callbacks, and ends by checking, and if need be requesting,
 * the notification permission. Replies travel from the plug-in through those callbacks into the
 * two onDidReceive methods, which write them to the log. The logger, permission manager and
 * plug-in are used without null tests, so all three must be set.
 */
#include "packages/local_notification_manager/local_notification_manager.h"

#include "core/managers/di/di.h"
#include "core/managers/log/i_log_manager.h"
#include "packages/permission_manager/permission_manager.h"

#include <QTimeZone>

#include <stdexcept>

namespace mirvex {

namespace {

// Shows a missing value as the word null, so a value whose own text is "null" looks the same in
// the log.
QString text(const std::optional<QString>& value)
{
    return value.value_or(QStringLiteral("null"));
}

// Failures are logged inside initialize; the factory does not wait for it.
QCoro::Task<> initializeDetached(std::shared_ptr<LocalNotificationManagerImpl> manager)
{
    try {
        // The manager came in by value, so the coroutine holds its own pointer and the object
        // stays alive across suspensions even if the caller lets go of it.
        co_await manager->initialize();
    } catch (const std::exception&) {
    }
}

} // namespace

CustomNotificationResponseModel
CustomNotificationResponseModel::fromNotificationResponse(const NotificationResponse& response)
{
    // Filled by position: the last three fields share one type, so reordering them in the struct
    // would still compile but swap the values.
    return {response.id, response.actionId, response.input, response.payload};
}

LocalNotificationManagerImpl::LocalNotificationManagerImpl(std::shared_ptr<ILogManager> log,
                                                           std::shared_ptr<IPermissionManager> permissions,
                                                           std::shared_ptr<ILocalNotificationPlugin> plugin)
    : m_log(std::move(log)), m_permissions(std::move(permissions)), m_plugin(std::move(plugin))
{
    m_log->lDebug(QStringLiteral("LocalNotificationManagerImpl constructed"));
    // Captures nothing, so the handler does not depend on how long this manager lives.
    m_plugin->setBackgroundResponseHandler([](const NotificationResponse&) { return true; });
}

// Works as a check: the zone object is dropped at the end, and an id that Qt cannot resolve
// throws, which stops initialize before the plug-in is touched.
void LocalNotificationManagerImpl::initializeTimeZone()
{
    m_log->lDebug(QStringLiteral("Initializing timezone"));
    const QByteArray name = QTimeZone::systemTimeZoneId();
    const QTimeZone zone(name);
    if (!zone.isValid())
        throw std::runtime_error("Unknown time zone: " + name.toStdString());
    m_log->lDebug(QStringLiteral("Timezone initialized to ") + QString::fromUtf8(name));
    m_log->lDebug(QStringLiteral("Timezone initialized"));
}

QCoro::Task<bool> LocalNotificationManagerImpl::initialize()
{
    try {
        m_log->lDebug(QStringLiteral("Initializing local notification manager"));
        initializeTimeZone();

        LocalNotificationInitSettings settings;
        settings.icon = QStringLiteral("@mipmap/ic_launcher");
        settings.linuxDefaultActionName = QStringLiteral("Open notification");
        // Both callbacks hold a plain this, which does not keep the manager alive, so they may run
        // only while it exists.
        settings.onForegroundNotification =
            [this](int id, const std::optional<QString>& title, const std::optional<QString>& body,
                   const std::optional<QString>& payload) { onDidReceiveLocalNotification(id, title, body, payload); };
        settings.onResponse = [this](const NotificationResponse& response) {
            onDidReceiveNotificationResponse(CustomNotificationResponseModel::fromNotificationResponse(response));
        };
        co_await m_plugin->initialize(std::move(settings));
        m_log->lDebug(QStringLiteral("Local notification plugin initialized"));

        const PermissionStatusTypes status = co_await m_permissions->checkPermission(PermissionTypes::notification);
        // Limited and provisional also count as not granted here and lead to a request. Its answer
        // is not used, so a refusal still ends in true.
        if (status != PermissionStatusTypes::granted) {
            m_log->lDebug(QStringLiteral("Local notification permission not granted, requesting permission"));
            co_await m_permissions->requestPermission(PermissionTypes::notification);
        } else {
            m_log->lDebug(QStringLiteral("Local notification permission already granted"));
        }
        m_log->lDebug(QStringLiteral("Local notification manager initialized successfully"));
        co_return true;
    } catch (const std::exception& e) {
        m_log->lError(QStringLiteral("Failed to initialize local notification manager: ") +
                      QString::fromUtf8(e.what()));
        // Passes the failure on to a caller that awaits the task; the detached start swallows it
        // after this log entry.
        throw;
    }
}

bool LocalNotificationManagerImpl::onDidReceiveNotificationResponse(const CustomNotificationResponseModel& response)
{
    try {
        // A reply with id 7, payload "x" and nothing else is logged as {id: 7, actionId: null,
        // input: null, payload: x}.
        m_log->lDebug(QStringLiteral("Notification response received: {id: ") + QString::number(response.id) +
                      QStringLiteral(", actionId: ") + text(response.actionId) + QStringLiteral(", input: ") +
                      text(response.input) + QStringLiteral(", payload: ") + text(response.payload) + QLatin1Char('}'));
        return false;
    } catch (const std::exception& e) {
        m_log->lError(QStringLiteral("Failed to receive notification response: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

bool LocalNotificationManagerImpl::onDidReceiveLocalNotification(int id, const std::optional<QString>& title,
                                                                 const std::optional<QString>& body,
                                                                 const std::optional<QString>& payload)
{
    try {
        m_log->lDebug(QStringLiteral("Local notification received: {id: ") + QString::number(id) +
                      QStringLiteral(", title: ") + text(title) + QStringLiteral(", body: ") + text(body) +
                      QStringLiteral(", payload: ") + text(payload) + QLatin1Char('}'));
        // The foreground callback set in initialize drops this result, as the response callback
        // does with its own.
        return true;
    } catch (const std::exception& e) {
        m_log->lError(QStringLiteral("Failed to receive local notification: ") + QString::fromUtf8(e.what()));
        throw;
    }
}

std::shared_ptr<LocalNotificationManagerImpl> makeLocalNotificationManager()
{
    const std::shared_ptr<ILogManager> log = DI::getI<ILogManager>();
    auto permissions = std::make_shared<PermissionManagerImpl>(std::make_shared<DesktopOsPermissions>(log));
    auto manager = std::make_shared<LocalNotificationManagerImpl>(
        log, permissions, std::make_shared<LoggingLocalNotificationPlugin>(log));
    // Started last, once the constructor has set the background handler, so that handler is in
    // place before the plug-in is initialised.
    initializeDetached(manager);
    return manager;
}

} // namespace mirvex
