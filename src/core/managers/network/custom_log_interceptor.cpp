/*
 * Builds the log texts for requests, answers and failures and hands them to the log manager from
 * the three chain hooks. Each hook logs first and then moves its argument into a next step, so
 * logging never decides how a request ends. Without a log manager the hooks only pass things on.
 */
#include "custom_log_interceptor.h"

#include "request_log_format.h"

#include "core/managers/log/i_log_manager.h"

namespace mirvex {

CustomLogInterceptor::CustomLogInterceptor(std::shared_ptr<ILogManager> logManager, int dataLimit)
    : m_logManager(std::move(logManager)), m_dataLimit(dataLimit)
{}

QString CustomLogInterceptor::requestText(const RequestOptions& options)
{
    return QStringLiteral("*** Request ***\n") + RequestLogFormat::requestDetails(options);
}

QString CustomLogInterceptor::responseText(const HttpAnswer& answer) const
{
    return QStringLiteral("*** Response ***\n") + RequestLogFormat::answerDetails(answer, m_dataLimit);
}

QString CustomLogInterceptor::errorText(const HttpException& error) const
{
    QString text = QStringLiteral("*** RequestError ***\nuri: ") + RequestLogFormat::decodedUri(error.requestOptions());
    // Platform error texts may quote the whole URL.
    text += QLatin1Char('\n') + RequestLogFormat::maskQueryValues(error.textForm());
    // A failure that never got an answer, such as a refused connection, ends after the error text.
    if (error.response())
        text += QLatin1Char('\n') + RequestLogFormat::answerDetails(*error.response(), m_dataLimit);
    return text;
}

QCoro::Task<InterceptorStep> CustomLogInterceptor::onRequest(RequestOptions options)
{
    // The text must be built before the return below moves options away.
    if (m_logManager)
        m_logManager->lDebug(requestText(options));
    co_return InterceptorStep::next(std::move(options));
}

QCoro::Task<InterceptorStep> CustomLogInterceptor::onResponse(HttpAnswer answer)
{
    if (m_logManager)
        m_logManager->lDebug(responseText(answer));
    co_return InterceptorStep::next(std::move(answer));
}

QCoro::Task<InterceptorStep> CustomLogInterceptor::onError(HttpErrorPtr error)
{
    // A null error is not logged, since errorText needs an object, but it is still passed on.
    if (m_logManager && error)
        m_logManager->lError(errorText(*error), std::nullopt, std::nullopt, false);
    co_return InterceptorStep::next(std::move(error));
}

} // namespace mirvex
