/*
 * Tests how a log call travels from the manager to the printed output, to the two reporters found
 * through DI and to the message stream. init() makes fresh doubles and registers the reporters
 * before each test, and makeManager() then builds a manager that writes to the capturing output.
 * The tests compare what arrives at each end while logging is enabled, after setUp() and with the
 * build type forced to release; the last one drives the package's own manager over the same
 * output. The locator and the build override outlive a test function, so cleanup() has to undo
 * both.
 */
#include "core/managers/di/di.h"
#include "core/managers/log/custom_stream_output.h"
#include "core/managers/log/log_manager.h"
#include "log_test_fixtures.h"
#include "packages/log_manager/logger_log_manager.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

class TestLogManager : public QObject
{
    Q_OBJECT

    std::shared_ptr<CapturingOutput> m_output;
    std::shared_ptr<CountingSentry> m_sentry;
    std::shared_ptr<CountingCrashReporter> m_crash;

    // Reads the m_output that init() has just made, so it must be called from inside a test, and
    // events from one test cannot show up in the next.
    std::shared_ptr<LogManager> makeManager()
    {
        return std::make_shared<LogManager>(
            std::make_shared<Logger>(std::make_shared<DefaultPrettyPrinter>(), m_output));
    }

private Q_SLOTS:
    void init()
    {
        // Fixes the build type, since otherwise the printed lines would depend on how the tests
        // were compiled.
        DevelopmentFilter::overrideDevelopmentBuild(true);
        DI::locator().reset();
        m_output = std::make_shared<CapturingOutput>();
        m_sentry = std::make_shared<CountingSentry>();
        m_crash = std::make_shared<CountingCrashReporter>();
        // Each reporter has its own interface type and name in the locator, and the registration
        // must use both for the manager to find it.
        DI::locator().registerInstance<IExceptionReportManager>(m_sentry, QStringLiteral("Sentry"));
        DI::locator().registerInstance<ExceptionReportManager>(m_crash, QStringLiteral("CrashlyticsManager"));
    }
    void cleanup()
    {
        DI::locator().reset();
        // Takes the override away, so that a forced release build does not leak into later tests.
        DevelopmentFilter::overrideDevelopmentBuild(std::nullopt);
    }

    void enabledManagerPrintsEveryLevel()
    {
        auto log = makeManager();
        log->lDebug(QStringLiteral("d-line"));
        log->lInfo(QStringLiteral("i-line"));
        log->lError(QStringLiteral("e-line"), QStringLiteral("the error"), QStringLiteral("#0 frame"));
        // One event per call, in call order, while the reporters get the error line alone.
        QCOMPARE(m_output->events.size(), size_t(3));
        QCOMPARE(m_output->events[0].origin.level, LogLevel::debug);
        QCOMPARE(m_output->events[1].origin.level, LogLevel::info);
        QCOMPARE(m_output->events[2].origin.error, std::optional<QString>(QStringLiteral("the error")));
        QCOMPARE(m_sentry->received.size(), size_t(1));
        QCOMPARE(m_crash->received.size(), size_t(1));
        QCOMPARE(m_sentry->received[0].message, QStringLiteral("e-line"));
        QCOMPARE(m_sentry->received[0].stackTrace, std::optional<QString>(QStringLiteral("#0 frame")));
        // Reports carry the package's level enum, whereas the captured events above use the
        // application's.
        QCOMPARE(m_crash->received[0].level, log_manager::LogLevels::error);
        QCOMPARE(m_crash->received[0].error, std::optional<QString>(QStringLiteral("the error")));
    }

    void afterSetUpOnlyErrorsReachTheReporters()
    {
        auto log = makeManager();
        ILogManager* given = nullptr;
        // setUp() calls the function with the manager itself and hands its result back, here 7.
        // The manager is disabled afterwards, so the three calls below print nothing and the error
        // still gets reported.
        const int result = log->setUp(
            [&](ILogManager& m) {
                given = &m;
                return 7;
            },
            BaseLogOptions{LogLevel::info, true, true, false});
        QCOMPARE(result, 7);
        QCOMPARE(given, log.get());
        QVERIFY(!log->isEnabled());
        log->lDebug(QStringLiteral("d"));
        log->lInfo(QStringLiteral("i"));
        log->lError(QStringLiteral("e"), QStringLiteral("err"));
        QVERIFY(m_output->events.empty());
        QCOMPARE(m_sentry->received.size(), size_t(1));
        QCOMPARE(m_crash->received.size(), size_t(1));
    }

    void reportErrorFalseLogsButReportsNothing()
    {
        auto log = makeManager();
        // The last argument switches reporting off for this one call; printing does not depend on
        // it.
        log->lError(QStringLiteral("request failed"), QStringLiteral("500"), std::nullopt, false);
        QCOMPARE(m_output->events.size(), size_t(1));
        QVERIFY(m_sentry->received.empty());
        QVERIFY(m_crash->received.empty());
    }

    void missingReportersAreSkipped()
    {
        // Undoes the registrations made by init(), leaving the manager with no reporter to find.
        DI::locator().reset();
        auto log = makeManager();
        log->lError(QStringLiteral("no reporters"), QStringLiteral("x"));
        QCOMPARE(m_output->events.size(), size_t(1));
    }

    void secretsNeverReachLinesOrReports()
    {
        auto log = makeManager();
        // The secret sits in the message, the error and the stack trace, because each is a
        // separate field that has to be scrubbed.
        log->lError(QStringLiteral("GET /v2/user?authorization=s3cret"), QStringLiteral("Bearer s3cret"),
                    QStringLiteral("authorization: Bearer s3cret"));
        QVERIFY(!m_output->text().contains(QStringLiteral("s3cret")));
        QVERIFY(!m_sentry->received[0].message.contains(QStringLiteral("s3cret")));
        QVERIFY(!m_sentry->received[0].error->contains(QStringLiteral("s3cret")));
        QVERIFY(!m_crash->received[0].stackTrace->contains(QStringLiteral("s3cret")));
    }

    void streamCarriesMessagesOnlyInDevelopmentBuilds()
    {
        auto log = makeManager();
        QSignalSpy spy(log->logStream(), &CustomStreamOutput::messageLogged);
        log->lError(QStringLiteral("dev"), QStringLiteral("e"));
        QCOMPARE(spy.count(), 0); // delivered later, never inside the call
        // Waiting runs the event loop, which is what delivers the message.
        QTRY_COMPARE(spy.count(), 1);

        DevelopmentFilter::overrideDevelopmentBuild(false);
        spy.clear();
        log->lInfo(QStringLiteral("release info"));
        log->lError(QStringLiteral("release error"), QStringLiteral("e"));
        // Delivery happens later, so a count of zero would prove nothing before the pending events
        // have run.
        QCoreApplication::processEvents();
        QCOMPARE(spy.count(), 0);
        QVERIFY(!m_output->text().contains(QStringLiteral("release")));
        // What leaves a release build is what lError reports.
        QCOMPARE(m_sentry->received.size(), size_t(2));
    }

    void listenerFollowsTheEnabledSwitch()
    {
        auto log = makeManager();
        QVERIFY(Logger::hasOutputListener(log.get()));
        log->disableLogging();
        QVERIFY(!Logger::hasOutputListener(log.get()));
        log->enableLogging();
        QVERIFY(Logger::hasOutputListener(log.get()));
        // Gives up the test's reference while the listener is still registered. Nothing is
        // compared afterwards because the pointer used for the lookup is no longer valid.
        log.reset();
    }

    void packageManagerLogsEveryLevelWithoutReporting()
    {
        auto logger = std::make_shared<Logger>(std::make_shared<DefaultPrettyPrinter>(), m_output);
        log_manager::LoggerLogManager pkg(logger);
        QSignalSpy spy(pkg.logStream(), &log_manager::CustomStreamOutput::messageLogged);
        pkg.disableLogging(); // the flag is not consulted by the calls
        pkg.enableLogging();
        pkg.lDebug(QStringLiteral("a"));
        pkg.lInfo(QStringLiteral("b"));
        pkg.lWarning(QStringLiteral("Rate limit exceeded. Skipping report."));
        pkg.lError(QStringLiteral("d"));
        QCOMPARE(m_output->events.size(), size_t(4));
        QCOMPARE(m_output->events[2].origin.level, LogLevel::warning);
        QTRY_COMPARE(spy.count(), 4);
        // Index 2 is the third call, the warning; the signal's first argument holds the message
        // model.
        QCOMPARE(spy.at(2).at(0).value<log_manager::BaseLogMessageModel>().level, log_manager::LogLevels::warning);
        QVERIFY(m_sentry->received.empty());
    }
};

MIRVEX_TEST(TestLogManager)
#include "tst_log_manager.moc"
