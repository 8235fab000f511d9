/*
 * Checks when the crash reporter hands a log message to its client and when it holds it back:
 * before collection is enabled, after a long burst, and for events that come from a logger. The
 * reporter writes to a local client that counts and keeps records, and its own log lines land in a
 * captured output, so a test can compare both sides. Time is a field of the fixture that the
 * replaced clock reads, which lets a test move it without waiting. The clock and the
 * development-build flag are global, so they are set before a test and taken back after it.
 */
#include "../../core/managers/log/log_test_fixtures.h"
#include "core/base/clock.h"
#include "packages/exception_report_manager/firebase_exception_report_manager.h"
#include "packages/log_manager/logger_log_manager.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Runs a task that completes without waiting on anything and gives its result.
template <class T> std::optional<T> resultOf(QCoro::Task<T> task)
{
    // The callback writes here by reference, so the task has to end inside connect. One that is
    // still waiting leaves this empty, which also differs from an expected false; the context is
    // destroyed first on return and so cuts off a late callback.
    std::optional<T> out;
    QObject context;
    QCoro::connect(std::move(task), &context, [&](T v) { out = v; });
    return out;
}

void run(QCoro::Task<> task)
{
    QObject context;
    QCoro::connect(std::move(task), &context, [] {});
}

// The number goes into the message alone; error and stack trace are the same for every i.
log_manager::BaseLogMessageModel errorMessage(int i)
{
    return {QStringLiteral("order %1 failed").arg(i), QStringLiteral("HttpException"), QStringLiteral("#0 f"),
            log_manager::LogLevels::error};
}

} // namespace

class TestCrashReporter : public QObject
{
    Q_OBJECT

    QDateTime m_now;
    std::shared_ptr<CapturingOutput> m_output;
    std::shared_ptr<LocalCrashReportClient> m_client;
    std::shared_ptr<FirebaseExceptionReportManager> m_reporter;

    // Counts events, not occurrences: an event that holds the text twice adds one.
    [[nodiscard]] int linesContaining(const QString& text) const
    {
        int n = 0;
        for (const auto& e : m_output->events)
            n += e.origin.message.contains(text) ? 1 : 0;
        return n;
    }

private Q_SLOTS:
    void init()
    {
        DevelopmentFilter::overrideDevelopmentBuild(true);
        m_now = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
        // The lambda reads m_now at each call, so assigning to m_now is enough to move the time.
        Clock::setNow([this] { return m_now; });
        m_output = std::make_shared<CapturingOutput>();
        auto logger = std::make_shared<Logger>(std::make_shared<DefaultPrettyPrinter>(), m_output);
        m_client = std::make_shared<LocalCrashReportClient>();
        m_reporter = std::make_shared<FirebaseExceptionReportManager>(
            m_client, std::make_shared<log_manager::LoggerLogManager>(logger));
    }
    void cleanup()
    {
        // The reporter goes while the test's clock is still in place.
        m_reporter.reset();
        Clock::setNow({});
        DevelopmentFilter::overrideDevelopmentBuild(std::nullopt);
    }

    void sendsNothingUntilCollectionIsEnabled()
    {
        // Collection starts as neither on nor off: the optional is empty until someone decides.
        QVERIFY(!m_client->isCollectionEnabled().has_value());
        QCOMPARE(resultOf(m_reporter->report(errorMessage(0))), std::optional<bool>(false));
        QCOMPARE(m_client->recordedCount(), 0);
        run(m_reporter->enableReporting());
        QVERIFY(m_reporter->enabledReporting());
        QVERIFY(!m_reporter->shouldReport(std::nullopt));
        QCOMPARE(resultOf(m_reporter->report(errorMessage(1))), std::optional<bool>(true));
        QCOMPARE(m_client->recordedCount(), 1);
        const CrashRecord& r = *m_client->lastRecord();
        QCOMPARE(r.error, QStringLiteral("HttpException"));
        QCOMPARE(r.reason, QStringLiteral("order 1 failed"));
        QCOMPARE(r.information, QStringList{QStringLiteral("logLevel: ") +
                                            log_manager::logLevelsToString(log_manager::LogLevels::error)});
        QVERIFY(!r.fatal);
        QCOMPARE(linesContaining(QStringLiteral("Reporting log to the exception manager: HttpException")), 1);
        // The expected text stops inside the printed level, so what follows the sign is left open.
        QCOMPARE(linesContaining(QStringLiteral(
                     "Exception report: {error: HttpException, stackTrace: #0 f, logLevel: LogLevels(200, ❌, ")),
                 1);
    }

    void burstIsCutAfterOneThousandUntilAPause()
    {
        run(m_reporter->enableReporting());
        // The clock moves 1000 minutes in this loop, yet it stays one burst because no single gap
        // is longer than 60 s.
        for (int i = 0; i < 1000; ++i) {
            m_now = m_now.addMSecs(60'000); // gaps of exactly 60 s never reset the count
            QCOMPARE(resultOf(m_reporter->report(errorMessage(i))), std::optional<bool>(true));
        }
        QCOMPARE(m_reporter->reportCount(), 1000);
        // This is report 1001, at the same moment as report 1000. It is refused before the client
        // sees it, so the client's count stays at 1000.
        QCOMPARE(resultOf(m_reporter->report(errorMessage(1000))), std::optional<bool>(false));
        QCOMPARE(m_client->recordedCount(), 1000);
        QCOMPARE(linesContaining(QStringLiteral("Rate limit exceeded. Skipping report.")), 1);
        QCOMPARE(m_output->events.back().origin.level, LogLevel::warning);

        // One second more than the gap that kept the count in the loop above.
        m_now = m_now.addSecs(61);
        QCOMPARE(resultOf(m_reporter->report(errorMessage(1001))), std::optional<bool>(true));
        QCOMPARE(m_client->recordedCount(), 1001);
        QCOMPARE(m_reporter->reportCount(), 1); // counts as the first of a new burst
    }

    void warningsAndErrorsOfItsStreamAreReported()
    {
        run(m_reporter->enableReporting());
        // This is not the logger the reporter was given, yet its events have to reach the
        // reporter.
        auto logger = std::make_shared<Logger>(std::make_shared<DefaultPrettyPrinter>(), m_output);
        logger->e(QStringLiteral("from the stream"), QStringLiteral("StreamError"));
        logger->w(QStringLiteral("a warning without an error"));
        logger->i(QStringLiteral("info"));
        // Of the three events one is recorded, the error; the warning carries no error object.
        QTRY_COMPARE(m_client->recordedCount(), 1);
        // Another turn of the event loop lets a late second report show itself before the count is
        // compared again.
        QCoreApplication::processEvents();
        QCOMPARE(m_client->recordedCount(), 1);
        QCOMPARE(m_client->lastRecord()->error, QStringLiteral("StreamError"));
    }
};

MIRVEX_TEST(TestCrashReporter)
#include "tst_crash_reporter.moc"
