/*
 * Connects a log stream to a reporter that subclasses complete. While subscribed, warnings and
 * errors that carry an error value go from the stream handler through shouldReport to the virtual
 * report. The rate-limit helpers work as a pair: report asks isRateLimited first and calls
 * updateReportCount once a record has been handed on. The static helpers turn a message into
 * scrubbed, ordered text for the log.
 */
#include "packages/exception_report_manager/exception_report_manager.h"

#include "core/base/clock.h"
#include "core/managers/log/secret_scrubber.h"
#include "packages/log_manager/log_stream_output.h"

namespace mirvex {

namespace {

constexpr qint64 kRateWindowMs = 60'000;

} // namespace

ExceptionReportManager::ExceptionReportManager(std::shared_ptr<log_manager::LogManager> logManager, int maxReports)
    : m_logManager(std::move(logManager)), m_maxReports(maxReports)
{}

ExceptionReportManager::~ExceptionReportManager() = default;

QCoro::Task<> ExceptionReportManager::enableReporting()
{
    // A second call while subscribed returns here, so the handler is never connected twice and no
    // message is reported twice.
    if (m_subscription || !m_logManager || !m_logManager->logStream())
        co_return;
    m_subscription = std::make_unique<QObject>();
    // The handler holds only a weak pointer, so the subscription does not keep the reporter alive.
    // The reporter must be owned by a shared_ptr, or the lock below yields null and nothing is
    // reported.
    const std::weak_ptr<ExceptionReportManager> weak = weak_from_this();
    QObject::connect(m_logManager->logStream(), &log_manager::CustomStreamOutput::messageLogged, m_subscription.get(),
                     [weak](const log_manager::BaseLogMessageModel& message) {
                         if (message.level != log_manager::LogLevels::warning &&
                             message.level != log_manager::LogLevels::error)
                             return;
                         auto self = weak.lock();
                         // The task is dropped, but a QCoro task starts at once and runs on
                         // without its handle. report takes the message by value because the
                         // signal's reference may end before the coroutine does.
                         if (self && self->shouldReport(message.error))
                             (void)self->report(message);
                     });
}

QCoro::Task<> ExceptionReportManager::disableReporting()
{
    m_subscription.reset();
    co_return;
}

bool ExceptionReportManager::shouldReport(const std::optional<QString>& error) const
{
    return enabledReporting() && error.has_value();
}

bool ExceptionReportManager::isRateLimited()
{
    const QDateTime now = Clock::now();
    // The time runs from the last counted report, not from the first of a series. With that report
    // at 0 ms, a check at 60,000 ms keeps the count and one at 60,001 ms clears it.
    if (!m_lastReportTime || m_lastReportTime->msecsTo(now) > kRateWindowMs) {
        m_reportCount = 0;
        m_lastReportTime = now;
    }
    // With a limit of 3, counts 0, 1 and 2 pass and count 3 is refused.
    return m_reportCount > m_maxReports - 1;
}

void ExceptionReportManager::updateReportCount()
{
    ++m_reportCount;
    m_lastReportTime = Clock::now();
}

ExceptionReportManager::ReportData
ExceptionReportManager::prepareReportData(const log_manager::BaseLogMessageModel& message)
{
    return {
        {QStringLiteral("error"), SecretScrubber::scrub(message.error.value_or(QStringLiteral("null")))},
        {QStringLiteral("stackTrace"), SecretScrubber::scrub(message.stackTrace)},
        {QStringLiteral("logLevel"), log_manager::logLevelsToString(message.level)},
        {QStringLiteral("message"), SecretScrubber::scrub(message.message)},
    };
}

QString ExceptionReportManager::reportDataText(const ReportData& data)
{
    QStringList parts;
    for (const auto& [key, value] : data)
        parts << key + QStringLiteral(": ") + value.value_or(QStringLiteral("null"));
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

} // namespace mirvex
