/*
 * Connects the application's log stream to a reporter whose own report merely logs the error.
 * Enabling replaces the former subscription with a new one; from then on the handler passes on
 * warnings and errors that carry an error value. Subclasses override report to send the message
 * elsewhere and may call this version afterwards.
 */
#include "packages/exception_report_manager/i_exception_report_manager.h"

#include "core/managers/log/custom_stream_output.h"
#include "core/managers/log/i_log_manager.h"

namespace mirvex {

IExceptionReportManager::IExceptionReportManager(std::shared_ptr<ILogManager> logManager)
    : m_logManager(std::move(logManager))
{}

IExceptionReportManager::~IExceptionReportManager() = default;

QCoro::Task<> IExceptionReportManager::enableReporting()
{
    // This call is virtual, so enabling a subclass also runs that subclass's own shutdown before
    // the new subscription is made.
    co_await disableReporting();
    if (m_subscription || !m_logManager || !m_logManager->logStream())
        co_return;
    m_subscription = std::make_unique<QObject>();
    // Weak, so that the connection does not extend the reporter's life; a message after its end
    // finds no reporter.
    const std::weak_ptr<IExceptionReportManager> weak = weak_from_this();
    QObject::connect(m_logManager->logStream(), &CustomStreamOutput::messageLogged, m_subscription.get(),
                     [weak](const BaseLogMessage& message) {
                         if (message.level != LogLevel::warning && message.level != LogLevel::error)
                             return;
                         auto self = weak.lock();
                         if (self && self->shouldReport(message.error))
                             (void)self->report(message);
                     });
}

QCoro::Task<> IExceptionReportManager::disableReporting()
{
    m_subscription.reset();
    co_return;
}

bool IExceptionReportManager::shouldReport(const std::optional<QString>& error) const
{
    return isSubscribed() && error.has_value();
}

QCoro::Task<> IExceptionReportManager::report(BaseLogMessage message)
{
    // shouldReport has confirmed that the error is present, which the dereference below relies on.
    if (shouldReport(message.error) && m_logManager)
        m_logManager->lInfo(QString::fromUtf8("Reporting log to the exception manager: ") + *message.error);
    co_return;
}

} // namespace mirvex
