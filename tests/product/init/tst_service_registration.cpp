/*
 * Runs the real service registration through DI and checks what ends up in the service locator,
 * with and without an initialized cloud platform. Each test builds RegistrationOptions, passes
 * them with a root log manager to the setUp helper, and then looks services up by type and, for
 * the reporters, by name. The locator, the cloud platform, the logger's listeners and the
 * development build override are global, so init and cleanup put them back around every test.
 * Printed messages are collected through an output listener, which lets the tests count log lines.
 */
#include "../../core/managers/log/log_test_fixtures.h"
#include "core/managers/connectivity/i_connectivity_manager.h"
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/log/log_manager.h"
#include "core/managers/network/i_network_manager.h"
#include "features/wallet/service/wallet_service.h"
#include "packages/exception_report_manager/cloud_platform.h"
#include "packages/exception_report_manager/firebase_exception_report_manager.h"
#include "packages/exception_report_manager/sentry_report_manager.h"
#include "packages/local_notification_manager/local_notification_manager.h"
#include "packages/permission_manager/permission_manager.h"
#include "packages/push_notification_manager/push_notification_manager.h"
#include "product/init/service_registration.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Gives the lazy factory something to build without the dependency that the base constructor
// takes; it is passed null here.
struct FakeWallet : WalletService
{
    FakeWallet() : WalletService(nullptr) {}
};

// The counter pointer is captured by the factory, so the counter must still exist whenever
// IWalletService is first resolved. Passing null switches the counting off.
RegistrationOptions options(int* walletsMade = nullptr)
{
    RegistrationOptions o;
    o.settings = [](const QString&) { return QString(); };
    o.featureServices = [walletsMade](ServiceLocator& locator) {
        locator.registerLazySingleton<IWalletService>([walletsMade] {
            if (walletsMade)
                ++*walletsMade;
            return std::make_shared<FakeWallet>();
        });
    };
    return o;
}

// These three fields are enough for CloudPlatform::initialize to return true in the tests that
// call it.
CloudPlatformOptions cloudOptions()
{
    CloudPlatformOptions o;
    o.apiKey = QStringLiteral("k");
    o.appId = QStringLiteral("a");
    o.projectId = QStringLiteral("p");
    return o;
}

} // namespace

class TestServiceRegistration : public QObject
{
    Q_OBJECT

    QStringList m_printed;

    // Runs DI.setUp to its end; nullopt when it failed.
    std::optional<InitResult> setUp(const std::shared_ptr<ILogManager>& root, RegistrationOptions o)
    {
        DI di(root, &ServiceRegistration::init, std::move(o));
        bool done = false;
        std::optional<InitResult> result;
        QObject context;
        // The callback writes to locals by reference. The context object is declared after them
        // and so destroyed first, which keeps a task that finishes after the timeout from writing
        // to dead variables.
        QCoro::connect(di.setUp(), &context, [&](InitResult r) {
            result = r;
            done = true;
        });
        // The task may already have finished inside connect; otherwise the event loop runs for up
        // to 30 seconds. A timeout leaves the result empty, so callers see it as a failure.
        if (!done)
            (void)QTest::qWaitFor([&] { return done; }, 30000);
        return result;
    }

    // Counts messages equal to the whole text, not those that merely contain it.
    [[nodiscard]] int printed(const QString& text) const { return int(m_printed.count(text)); }

private Q_SLOTS:
    // Qt Test calls this before every test function, so each one starts with an empty locator and
    // an uninitialized cloud platform.
    void init()
    {
        DevelopmentFilter::overrideDevelopmentBuild(true);
        DI::locator().reset();
        CloudPlatform::instance().reset();
        m_printed.clear();
        // The listener is keyed by this object and captures it, so cleanup has to remove it under
        // the same key.
        Logger::addOutputListener(this, [this](const OutputEvent& e) { m_printed << e.origin.message; });
    }
    void cleanup()
    {
        Logger::removeOutputListener(this);
        DI::locator().reset();
        CloudPlatform::instance().reset();
        DevelopmentFilter::overrideDevelopmentBuild(std::nullopt);
    }

    void runWithoutCloudPlatformStillCompletes()
    {
        // The cloud platform was reset in init, so creating the crash reporter fails. That must
        // cost one printed message and one missing entry, while the run still succeeds.
        auto root = std::make_shared<RecordingLogManager>();
        int wallets = 0;
        const auto result = setUp(root, options(&wallets));
        QVERIFY(result && result->isSucceed);
        QVERIFY(result->msSpent >= 0);
        QCOMPARE(root->calls.size(), size_t(2));
        QCOMPARE(root->calls[0].message, QStringLiteral("🕒 Initializing dependencies..."));
        QCOMPARE(root->calls[1].message, QStringLiteral("✅ Dependencies initialized"));
        QCOMPARE(root->calls[1].level, QStringLiteral("info"));

        QCOMPARE(printed(QStringLiteral("CrashlyticsManager initialization failed")), 1);
        QVERIFY(!DI::safeGetI<ExceptionReportManager>(QStringLiteral("CrashlyticsManager")));
        QVERIFY(DI::safeGetI<IExceptionReportManager>(QStringLiteral("Sentry")));
        // The reporters are registered under names, so a lookup without a name finds nothing.
        QVERIFY(!DI::safeGetI<IExceptionReportManager>());
        // The container holds a log manager of its own; the root one only logs the start and the
        // end of the run.
        QVERIFY(DI::getI<ILogManager>().get() != root.get());
        QVERIFY(DI::getI<log_manager::LogManager>());
        QVERIFY(DI::getI<IConnectivityManager>());
        QVERIFY(DI::locator().isRegistered<INetworkManager>());
        QVERIFY(DI::getI<IPermissionManager>());
        QVERIFY(DI::getI<IPushNotificationManager>());
        QCOMPARE(DI::getI<ILocalNotificationManager>().get(), DI::getI<ILocalNotificationManager>().get());
        QCOMPARE(wallets, 0); // feature services are lazy
        // Two lookups yield the same object, and the factory runs once: the counter goes from 0 to
        // 1.
        QCOMPARE(DI::getI<IWalletService>().get(), DI::getI<IWalletService>().get());
        QCOMPARE(wallets, 1);
    }

    // The error-tracking DSN comes from the environment file; the process environment does not override it.
    void sentryDsnComesFromTheEnvironmentFile()
    {
        const QByteArray before = qgetenv("SENTRY_DSN");
        // Both sources get a DSN with a different public key, so the key seen at the end tells
        // which one was used.
        qputenv("SENTRY_DSN", "https://process@127.0.0.1/9");
        Env::instance().loadFromText(QStringLiteral("SENTRY_DSN=https://filekey@127.0.0.1/7\n"));
        RegistrationOptions o = options();
        o.settings = nullptr; // the registration's own lookup
        const auto result = setUp(std::make_shared<RecordingLogManager>(), o);
        // The environment is put back before the first QVERIFY, because a failing check returns
        // from the function at once and would skip it.
        qputenv("SENTRY_DSN", before);
        Env::instance().clear();
        QVERIFY(result && result->isSucceed);
        auto sentry = std::dynamic_pointer_cast<SentryReportManager>(
            DI::safeGetI<IExceptionReportManager>(QStringLiteral("Sentry")));
        QVERIFY(sentry);
        QVERIFY(sentry->client().isEnabled());
        QCOMPARE(sentry->client().dsn()->publicKey, QStringLiteral("filekey"));
    }

    void errorsReachTheReportersThatExist()
    {
        // This has to come before setUp, since the crash reporter is created during registration
        // and needs the platform.
        QVERIFY(CloudPlatform::instance().initialize(cloudOptions()));
        auto rootLogger =
            std::make_shared<Logger>(std::make_shared<DefaultPrettyPrinter>(), std::make_shared<CapturingOutput>());
        auto root = std::make_shared<LogManager>(rootLogger);
        QVERIFY(setUp(root, options()));
        auto crash = std::dynamic_pointer_cast<FirebaseExceptionReportManager>(
            DI::safeGetI<ExceptionReportManager>(QStringLiteral("CrashlyticsManager")));
        QVERIFY(crash && crash->enabledReporting());
        auto client = std::dynamic_pointer_cast<LocalCrashReportClient>(CloudPlatform::instance().crashReportClient());

        root->setUp([](ILogManager&) { return 0; }, BaseLogOptions{});
        // Drops what registration printed, so the counts below cover only the error logged next.
        m_printed.clear();
        root->lError(QStringLiteral("❌ Initialization failed"), QStringLiteral("StartError"));
        QCOMPARE(client->recordedCount(), 1);
        // The record in the crash client is there right after the call, but the second report line
        // may come later, so this check retries.
        QTRY_COMPARE(printed(QStringLiteral("Reporting log to the exception manager: StartError")),
                     2);                                                 // both reporters
        QCOMPARE(printed(QStringLiteral("❌ Initialization failed")), 0); // the root manager prints nothing now

        // With the last argument false the error is not reported, so the recorded count stays at
        // 1.
        root->lError(QStringLiteral("request log"), QStringLiteral("Quiet"), std::nullopt, false);
        // Lets queued work run first; otherwise a report still waiting in the event loop would go
        // unnoticed.
        QCoreApplication::processEvents();
        QCOMPARE(client->recordedCount(), 1);
    }

    void retriedRunReplacesEveryEntry()
    {
        QVERIFY(CloudPlatform::instance().initialize(cloudOptions()));
        auto root = std::make_shared<RecordingLogManager>();
        QVERIFY(setUp(root, options()));
        // Holding the first objects keeps them alive through the second run, so a new object
        // cannot reuse their address and make the pointer comparisons misleading.
        const auto firstLog = DI::getI<ILogManager>();
        const auto firstCrash = DI::safeGetI<ExceptionReportManager>(QStringLiteral("CrashlyticsManager"));
        const auto second = setUp(root, options());
        QVERIFY(second && second->isSucceed);
        QVERIFY(DI::getI<ILogManager>().get() != firstLog.get());
        QVERIFY(DI::safeGetI<ExceptionReportManager>(QStringLiteral("CrashlyticsManager")).get() != firstCrash.get());
        // Replacing an entry only drops the locator's reference; code that kept the old log
        // manager can still call it.
        firstLog->lInfo(QStringLiteral("old holders keep working"));
    }
};

MIRVEX_TEST(TestServiceRegistration)
#include "tst_service_registration.moc"
