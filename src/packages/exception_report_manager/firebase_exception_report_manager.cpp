/*
 * Hands log messages to a crash-report client, within the base class's rate limit. The base's
 * stream handler calls report, which checks that reporting is on, then the limit, then records a
 * scrubbed copy and logs what was recorded. The count rises only after the client's task has
 * completed, so refused messages neither use up the limit nor prolong the pause that resets it.
 */
#include "packages/exception_report_manager/firebase_exception_report_manager.h"

#include "core/managers/log/secret_scrubber.h"

namespace mirvex {

FirebaseExceptionReportManager::FirebaseExceptionReportManager(std::shared_ptr<ICrashReportClient> client,
                                                               std::shared_ptr<log_manager::LogManager> logManager,
                                                               int maxReports)
    : ExceptionReportManager(std::move(logManager), maxReports), m_client(std::move(client))
{}

QCoro::Task<> FirebaseExceptionReportManager::enableReporting()
{
    // Messages that arrive before the client's flag is on are dropped, since enabledReporting
    // needs both the subscription and the flag.
    co_await ExceptionReportManager::enableReporting();
    if (m_client)
        co_await m_client->setCollectionEnabled(true);
}

bool FirebaseExceptionReportManager::enabledReporting() const
{
    // A client without a flag to give counts as disabled. Disabling removes only the subscription
    // and leaves the client's flag on, so isSubscribed is what stops reporting then.
    return m_client && m_client->isCollectionEnabled().value_or(false) && isSubscribed();
}

QCoro::Task<bool> FirebaseExceptionReportManager::report(log_manager::BaseLogMessageModel message)
{
    // Held for the whole report: the registry may replace this reporter meanwhile.
    const auto self = shared_from_this();
    // A subscription is made only with a non-null log manager, so passing this check also means
    // that m_logManager can be used below.
    if (!enabledReporting())
        co_return false;
    if (isRateLimited()) {
        m_logManager->lWarning(QString::fromUtf8("Rate limit exceeded. Skipping report."));
        co_return false;
    }
    const QString error = SecretScrubber::scrub(message.error.value_or(QString()));
    CrashRecord record;
    record.error = error;
    record.stackTrace = SecretScrubber::scrub(message.stackTrace);
    record.information << QString::fromUtf8("logLevel: ") + log_manager::logLevelsToString(message.level);
    record.reason = SecretScrubber::scrub(message.message);
    record.fatal = false;
    co_await m_client->recordError(std::move(record));
    m_logManager->lInfo(QString::fromUtf8("Reporting log to the exception manager: ") + error);
    m_logManager->lInfo(QString::fromUtf8("Exception report: ") + reportDataText(prepareReportData(message)));
    updateReportCount();
    co_return true;
}

} // namespace mirvex
