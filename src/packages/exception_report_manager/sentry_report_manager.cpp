/*
 * Sends the application's warnings and errors to an error-tracking service through a SentryClient
 * it owns. create builds the reporter and enables it; the base class then feeds report from the
 * log stream. report captures the message with the client first and lets the base log it
 * afterwards.
 */
#include "packages/exception_report_manager/sentry_report_manager.h"

namespace mirvex {

SentryReportManager::SentryReportManager(std::shared_ptr<ILogManager> logManager, Settings settings)
    : IExceptionReportManager(std::move(logManager)), m_settings(std::move(settings)),
      m_client(std::make_unique<SentryClient>())
{}

SentryReportManager::~SentryReportManager() = default;

QCoro::Task<std::shared_ptr<SentryReportManager>> SentryReportManager::create(std::shared_ptr<ILogManager> logManager,
                                                                              Settings settings)
{
    // The reporter must be in a shared_ptr before it is enabled, because the base takes a weak
    // pointer to it for the stream handler.
    auto manager = std::make_shared<SentryReportManager>(std::move(logManager), std::move(settings));
    co_await manager->enableReporting();
    co_return manager;
}

QCoro::Task<> SentryReportManager::enableReporting()
{
    // Must come before init: the base first calls the virtual disableReporting, which closes the
    // client and would discard a DSN set earlier. The setting is therefore read anew at each
    // enabling.
    co_await IExceptionReportManager::enableReporting();
    const QString dsn = m_settings ? m_settings(QString::fromUtf8("SENTRY_DSN")) : QString();
    if (!dsn.isEmpty())
        m_client->init(SentryOptions{dsn, 1.0, 1.0, false});
}

QCoro::Task<> SentryReportManager::disableReporting()
{
    co_await m_client->close();
    co_await IExceptionReportManager::disableReporting();
}

QCoro::Task<> SentryReportManager::report(BaseLogMessage message)
{
    // Held for the whole report: the registry may replace this reporter meanwhile.
    const auto self = shared_from_this();
    // Stream messages that reach this point carry an error, so the plain-message branch serves
    // direct calls. A message with only a stack trace is sent as an exception, with its text as
    // the error.
    if (!message.error && !message.stackTrace)
        co_await m_client->captureMessage(message.message);
    else
        co_await m_client->captureException(message.error.value_or(message.message), message.stackTrace);
    co_await IExceptionReportManager::report(std::move(message));
}

} // namespace mirvex
