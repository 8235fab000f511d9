/*
 * Sends log calls to one logger, and errors to two exception reporters as well. While enabled, the
 * manager is registered as an output listener under its own address, so printed events come back
 * through outputListener() and go on to the log stream. setUp() ends that registration before it
 * runs the start function, so logging stays off until enableLogging() is called. The destructor
 * removes the listener and the error hooks, since both keep a pointer to this object.
 */
#include "core/managers/log/log_manager.h"

#include "core/managers/di/di.h"
#include "core/managers/log/framework_error_hooks.h"
#include "core/managers/log/secret_scrubber.h"
#include "packages/exception_report_manager/exception_report_manager.h"
#include "packages/exception_report_manager/i_exception_report_manager.h"

namespace mirvex {

LogManager::LogManager(std::shared_ptr<Logger> logger) : m_logger(std::move(logger))
{
    m_enabled = true;
    // Created before logging is enabled, because the listener uses the stream without a null
    // check.
    m_streamOutput = std::make_unique<CustomStreamOutput>();
    LogManager::enableLogging();
}

LogManager::~LogManager()
{
    Logger::removeOutputListener(this);
    FrameworkErrorHooks::uninstall(this);
}

void LogManager::enableLogging()
{
    m_enabled = true;
    // A repeated call replaces the entry under the same key, so the stream still gets each event
    // once.
    Logger::addOutputListener(this, [this](const OutputEvent& e) { outputListener(e); });
}

void LogManager::disableLogging()
{
    Logger::removeOutputListener(this);
    m_enabled = false;
}

void LogManager::outputListener(const OutputEvent& event)
{
    m_streamOutput->output(event);
}

int LogManager::setUp(const StartFunction& start, const BaseLogOptions& options)
{
    Q_UNUSED(options)
    disableLogging();
    // An empty start function counts as success and gives 0.
    return start ? start(*this) : 0;
}

void LogManager::lDebug(const QString& message)
{
    if (m_enabled)
        m_logger->d(message);
}

void LogManager::lInfo(const QString& message)
{
    if (m_enabled)
        m_logger->i(message);
}

void LogManager::lError(const QString& message, const std::optional<QString>& error,
                        const std::optional<QString>& stackTrace, bool reportError)
{
    if (m_enabled)
        m_logger->e(message, error, stackTrace);
    // The logger scrubs its own copy of the text, so the reporters need this separately scrubbed
    // one.
    const BaseLogMessage logMessage{SecretScrubber::scrub(message), SecretScrubber::scrub(error),
                                    SecretScrubber::scrub(stackTrace), LogLevel::error};
    if (!reportError)
        return;
    // Reports are started, not awaited: a failing reporter never reaches the caller.
    if (auto sentry = DI::safeGetI<IExceptionReportManager>(QStringLiteral("Sentry")))
        (void)sentry->report(logMessage);
    // This reporter has its own message type, so the scrubbed fields are copied into it. A
    // reporter whose lookup gives null is skipped without affecting the other.
    if (auto crash = DI::safeGetI<ExceptionReportManager>(QStringLiteral("CrashlyticsManager")))
        (void)crash->report(log_manager::BaseLogMessageModel{logMessage.message, logMessage.error,
                                                             logMessage.stackTrace, log_manager::LogLevels::error});
}

void LogManager::setFrameworkErrorHandlers()
{
    FrameworkErrorHooks::install(this);
}

} // namespace mirvex
