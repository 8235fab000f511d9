/*
 * Runs the permission, local notification and push notification managers against fakes of the
 * system, the plug-in and the messaging client. The fakes answer from public fields that a test
 * changes between calls, and they keep the handlers and settings they are given, so a test can
 * play the platform and call back into a manager. What a manager did is read from its result, the
 * fakes' counters and the recorded log, whose texts and order are part of what is checked. The
 * real permission manager sits between the scripted system and both notification managers, so a
 * change to its rule for asking shows in their tests too.
 */
#include "core/managers/log/log_test_fixtures.h"
#include "core/network/async_result.h"
#include "packages/local_notification_manager/local_notification_manager.h"
#include "packages/permission_manager/permission_manager.h"
#include "packages/push_notification_manager/push_notification_manager.h"
#include "test_registry.h"

#include <QTest>

#include <QCoro/QCoroTask>

#include <stdexcept>

using namespace mirvex;

namespace {

// Gives the same answer for whatever permission is asked about. The two counters tell a look at
// the status from a request put to the user.
class ScriptedOs : public IOsPermissions
{
public:
    QCoro::Task<QString> status(PermissionTypes) override
    {
        ++checks;
        co_return statusAnswer;
    }
    QCoro::Task<QString> request(PermissionTypes) override
    {
        ++requests;
        co_return requestAnswer;
    }
    // Granted by default, so a test that says nothing about permissions never gets to a request.
    QString statusAnswer = QStringLiteral("granted");
    QString requestAnswer = QStringLiteral("granted");
    int checks = 0;
    int requests = 0;
};

// Stands in for the platform's plug-in and keeps what the manager registers, so a test can send
// replies through it.
class FakePlugin : public ILocalNotificationPlugin
{
public:
    QCoro::Task<bool> initialize(LocalNotificationInitSettings s) override
    {
        // Thrown inside a coroutine, so the exception comes out where the manager awaits the task,
        // not at the call.
        if (fail)
            throw std::runtime_error("plugin down");
        // The settings carry the onResponse callback, which a test calls later as the plug-in
        // would.
        settings = std::move(s);
        co_return true;
    }
    void setBackgroundResponseHandler(std::function<bool(const NotificationResponse&)> h) override
    {
        background = std::move(h);
    }
    bool fail = false;
    LocalNotificationInitSettings settings;
    std::function<bool(const NotificationResponse&)> background;
};

// By default the client has no decision yet but authorizes when asked, so a manager starts at
// false and a request can turn it to true.
class FakeClient : public IMessagingClient
{
public:
    QCoro::Task<AuthorizationStatus> getNotificationSettings() override { co_return settingsAnswer; }
    QCoro::Task<AuthorizationStatus> requestPermission() override
    {
        // The flag touches requests alone; reading the settings still works while it is set.
        if (fail)
            throw std::runtime_error("messaging down");
        co_return requestAnswer;
    }
    QCoro::Task<> setForegroundNotificationPresentationOptions() override { co_return; }
    void onBackgroundMessage(BackgroundHandler h) override { handler = std::move(h); }
    AuthorizationStatus settingsAnswer = AuthorizationStatus::notDetermined;
    AuthorizationStatus requestAnswer = AuthorizationStatus::authorized;
    bool fail = false;
    BackgroundHandler handler;
};

// The recorded texts in the order they were logged, without their levels.
QStringList messages(const test::RecordingLogManager& log)
{
    QStringList out;
    for (const auto& c : log.calls)
        out << c.message;
    return out;
}

// Exceptions are caught here: a task that ends in one cannot be waited on directly.
QCoro::Task<bool> initializeThrows(LocalNotificationManagerImpl* manager)
{
    // Turns the expected exception into true. A normal end gives false, and an exception of
    // another type is not caught here.
    try {
        co_await manager->initialize();
    } catch (const std::runtime_error&) {
        co_return true;
    }
    co_return false;
}

} // namespace

class TestNotifications : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void statusMapping_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("status");
        QTest::newRow("granted") << "granted" << int(PermissionStatusTypes::granted);
        QTest::newRow("permanently denied") << "permanentlyDenied" << int(PermissionStatusTypes::permanentlyDenied);
        QTest::newRow("provisional") << "provisional" << int(PermissionStatusTypes::provisional);
        // A name without a mapping becomes undefined and is not an error.
        QTest::newRow("other") << "unknownStatus" << int(PermissionStatusTypes::undefined);
    }
    void statusMapping()
    {
        QFETCH(QString, platform);
        QFETCH(int, status);
        // Compared as int because the status column is declared as int.
        QCOMPARE(int(permissionStatusFromPlatform(platform)), status);
    }

    void checkAndRequest()
    {
        auto os = std::make_shared<ScriptedOs>();
        PermissionManagerImpl permissions(os);
        MIRVEX_AWAIT(granted, permissions.checkAndRequestPermission(PermissionTypes::notification));
        QCOMPARE(*granted->value, PermissionStatusTypes::granted);
        // The status was already granted, so the user must not be asked.
        QCOMPARE(os->requests, 0);
        // The status and the request now answer differently, which shows which of the two is
        // returned.
        os->statusAnswer = QStringLiteral("denied");
        os->requestAnswer = QStringLiteral("permanentlyDenied");
        MIRVEX_AWAIT(denied, permissions.checkAndRequestPermission(PermissionTypes::notification));
        // The result is the answer to the request, not the denied status that led to it.
        QCOMPARE(*denied->value, PermissionStatusTypes::permanentlyDenied);
        // The count covers both calls, so the one request belongs to the second.
        QCOMPARE(os->requests, 1);
    }

    void localManagerStarts()
    {
        auto log = std::make_shared<test::RecordingLogManager>();
        auto os = std::make_shared<ScriptedOs>();
        // The request still answers granted by default: the manager has to ask once and then
        // starts with the permission.
        os->statusAnswer = QStringLiteral("denied");
        auto plugin = std::make_shared<FakePlugin>();
        LocalNotificationManagerImpl manager(log, std::make_shared<PermissionManagerImpl>(os), plugin);
        // Checked before initialize(), so the constructor has to register the background handler.
        // The handler answers true even for an empty response.
        QVERIFY(plugin->background && plugin->background(NotificationResponse{}));
        MIRVEX_AWAIT(started, manager.initialize());
        QVERIFY(*started->value);
        QCOMPARE(plugin->settings.icon, QStringLiteral("@mipmap/ic_launcher"));
        QCOMPARE(plugin->settings.linuxDefaultActionName, QStringLiteral("Open notification"));
        // The denied status led to exactly one request during start-up.
        QCOMPARE(os->requests, 1);
        const QStringList lines = messages(*log);
        QCOMPARE(lines.first(), QStringLiteral("LocalNotificationManagerImpl constructed"));
        QVERIFY(lines.contains("Local notification permission not granted, requesting permission"));
        // Has to be the last line, so success is logged after the permission and the plug-in are
        // done.
        QCOMPARE(lines.last(), QStringLiteral("Local notification manager initialized successfully"));
        QCOMPARE(manager.channelSettings().channelId, QStringLiteral("default_channel"));

        // The plug-in's reply reaches the manager as our model.
        plugin->settings.onResponse(NotificationResponse{7, QStringLiteral("open"), std::nullopt, QStringLiteral("p")});
        // The missing input is printed as null, while the id, action and payload appear as they
        // were given.
        QCOMPARE(messages(*log).last(),
                 QStringLiteral("Notification response received: {id: 7, actionId: open, input: null, payload: p}"));
        QVERIFY(manager.onDidReceiveLocalNotification(3, QStringLiteral("T"), QStringLiteral("B"), std::nullopt));
        QCOMPARE(messages(*log).last(),
                 QStringLiteral("Local notification received: {id: 3, title: T, body: B, payload: null}"));
        // An empty argument is answered with false and does not raise an error.
        QVERIFY(!manager.onDidReceiveNotificationResponse({}));
    }

    // A plug-in that fails to start must leave an error in the log and still reach the caller as
    // an exception: logging alone would hide the failure from whoever awaits it.
    void localManagerFailureIsLoggedAndPassedOn()
    {
        auto log = std::make_shared<test::RecordingLogManager>();
        auto plugin = std::make_shared<FakePlugin>();
        plugin->fail = true;
        LocalNotificationManagerImpl manager(
            log, std::make_shared<PermissionManagerImpl>(std::make_shared<ScriptedOs>()), plugin);
        MIRVEX_AWAIT(threw, initializeThrows(&manager));
        QVERIFY(*threw->value);
        // The error is the newest entry, so nothing is logged after it, and its text ends with the
        // exception's own message.
        QCOMPARE(log->calls.back().level, QStringLiteral("error"));
        QCOMPARE(log->calls.back().message,
                 QStringLiteral("Failed to initialize local notification manager: plugin down"));
    }

    void pushPermission()
    {
        auto log = std::make_shared<test::RecordingLogManager>();
        auto client = std::make_shared<FakeClient>();
        auto os = std::make_shared<ScriptedOs>();
        auto manager =
            std::make_shared<FirebasePushNotificationManager>(client, log, std::make_shared<PermissionManagerImpl>(os));
        // Starting checks first and asks second: notDetermined is logged as false, then the client
        // authorizes, the system grants and the flag becomes true.
        MIRVEX_AWAIT(started, manager->initialize());
        QVERIFY(manager->permissionGranted());
        QCOMPARE(messages(*log), (QStringList{"FirebasePushNotificationManager permission status checked: false",
                                              "FirebasePushNotificationManager permission status updated: true",
                                              "FirebasePushNotificationManager initialized"}));

        // The OS answer replaces the messaging client's.
        os->statusAnswer = QStringLiteral("denied");
        os->requestAnswer = QStringLiteral("denied");
        // The client still answers authorized, so the false can come only from the system's side.
        MIRVEX_AWAIT(refused, manager->requestPermission());
        QVERIFY(!*refused->value);

        // A failing request keeps the flag.
        client->fail = true;
        // Provisional counts as permission. Reading it lifts the flag back to true after the
        // refusal above, which gives the failing request a true value to keep.
        client->settingsAnswer = AuthorizationStatus::provisional;
        MIRVEX_AWAIT(checked, manager->checkAndUpdatePermissionStatus());
        QVERIFY(*checked->value);
        MIRVEX_AWAIT(kept, manager->requestPermission());
        // The exception is turned into a log line and the flag comes back unchanged; the system's
        // denied answer is not taken over either.
        QVERIFY(*kept->value);
        QCOMPARE(log->calls.back().message,
                 QStringLiteral("FirebasePushNotificationManager permission request failed: messaging down"));
    }

    void backgroundMessageMap()
    {
        RemoteMessage message;
        message.data = {{"k", "v"}};
        // A title without a body, to see how a half-filled notification is mapped.
        message.notification = RemoteNotification{QStringLiteral("Title"), std::nullopt};
        message.messageId = QStringLiteral("m-1");
        message.sentTime = QDateTime::fromString("2024-05-01T12:00:00.000Z", Qt::ISODateWithMs);
        const QVariantMap map = RemoteMessageExtensions::toCompleteMap(message);
        // QVariantMap keeps its keys sorted, hence the alphabetical list. Title and body stand at
        // the top level beside the notification, and body and ttl have keys although they hold no
        // value.
        QCOMPARE(map.keys(), (QStringList{"body", "data", "messageId", "notification", "sentTime", "title", "ttl"}));
        QCOMPARE(map.value("title").toString(), QStringLiteral("Title"));
        QVERIFY(map.value("body").isNull());
        // The time goes out as text in UTC with milliseconds, the same form it was read from.
        QCOMPARE(map.value("sentTime").toString(), QStringLiteral("2024-05-01T12:00:00.000Z"));
        QVERIFY(map.value("ttl").isNull());
        // A message without a notification has to map without failing.
        QVERIFY(RemoteMessageExtensions::toCompleteMap(RemoteMessage{}).value("notification").isNull());

        auto client = std::make_shared<FakeClient>();
        auto manager = std::make_shared<FirebasePushNotificationManager>(
            client, std::make_shared<test::RecordingLogManager>(),
            std::make_shared<PermissionManagerImpl>(std::make_shared<ScriptedOs>()));
        // Hands the manager's callback to the client, where the fake keeps it for the direct call
        // below.
        manager->setOnBackgroundMessageListener();
        QVERIFY(client->handler);
        client->handler(message); // reaches the do-nothing callback
    }
};

MIRVEX_TEST(TestNotifications)
#include "tst_notifications.moc"
