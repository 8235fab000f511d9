#include "retry_policy.h"

#include "core/managers/auth/auth_interceptor.h"

namespace mirvex {

bool RetryPolicy::isRetryable(std::optional<int> status, const std::optional<QString>& path, const QString& method)
{
    if (path && AuthInterceptor::isAuthPath(*path))
        return false;
    if (method.compare(QLatin1String("post"), Qt::CaseInsensitive) == 0) {
        // Refused before any work: authorisation, request time-out, maintenance.
        return status == 401 || status == 408 || status == 503;
    }
    if (!status)
        return true;
    switch (*status) {
    case 401:
    case 408:
    case 499:
    case 500:
    case 502:
    case 503:
    case 504:
    case 599:
        return true;
    default:
        return false;
    }
}

bool RetryPolicy::isAuthRetryable(std::optional<int> status, const QString& method)
{
    return method.compare(QLatin1String("post"), Qt::CaseInsensitive) != 0 || status == 401;
}

int RetryPolicy::retryCount(const RequestOptions& options)
{
    const std::optional<QString> value = options.header(retryCountHeader);
    if (!value)
        return 0;
    bool ok = false;
    const int count = value->trimmed().toInt(&ok);
    return ok ? count : 0;
}

bool RetryPolicy::isServerError(std::optional<int> status)
{
    return status && *status >= 500 && *status <= 599 && *status != 503;
}

} // namespace mirvex
