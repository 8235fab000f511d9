/*
 * Decides which failures may be repeated and which leave it open whether the server acted. The
 * decisions rest on the status, the path, the retry flag and the kind of error; the number of
 * tries travels in a request header.
 */
#include "retry_policy.h"

#include "http_exception.h"

#include "core/managers/auth/auth_interceptor.h"
#include "core/managers/localisation/translations.h"

namespace mirvex {

bool RetryPolicy::isRetryable(std::optional<int> status, const std::optional<QString>& path)
{
    if (path && AuthInterceptor::isAuthPath(*path))
        return false;
    // No status means no usable answer, which counts as worth another try.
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

// A missing or non-numeric header counts as 0; blanks around the number are ignored.
int RetryPolicy::retryCount(const RequestOptions& options)
{
    const std::optional<QString> value = options.header(retryCountHeader);
    if (!value)
        return 0;
    bool ok = false;
    const int count = value->trimmed().toInt(&ok);
    return ok ? count : 0;
}

// 503 is left out on purpose of the range, so 500 and 599 give true while 503 and a missing status
// give false.
bool RetryPolicy::isServerError(std::optional<int> status)
{
    return status && *status >= 500 && *status <= 599 && *status != 503;
}

bool RetryPolicy::isOutcomeUnknown(const HttpException& error)
{
    const RequestOptions& request = error.requestOptions();
    // The sign-in calls move nothing; a refusal before sending (no connection) and a cancel are known outcomes.
    if (request.retryAllowed || AuthInterceptor::isAuthPath(request.path) || error.kind() == HttpErrorKind::cancel ||
        dynamic_cast<const NoConnectionError*>(&error))
        return false;
    // With retries off, a 504 or a missing status is unknown, while a 400 is a known refusal. The
    // path is not passed on below because sign-in calls have already returned.
    const std::optional<int> status = error.response() ? error.response()->statusCode : std::nullopt;
    // 401 is a refusal: the exchange did nothing.
    return status != 401 && isRetryable(status, std::nullopt);
}

QString RetryPolicy::unknownOutcomeText()
{
    return Translations::instance()->tr(QStringLiteral("REQUEST_OUTCOME_UNKNOWN"));
}

} // namespace mirvex
