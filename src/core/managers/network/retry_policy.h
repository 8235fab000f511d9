#pragma once

#include "request_options.h"

#include <QString>

#include <optional>

namespace mirvex {

class HttpException;

// Which failures are sent once more. Only a request marked as safe to repeat is ever sent again (see
// SendOptions::retry): an order, a withdrawal or a new record must never be placed twice.
class RetryPolicy
{
public:
    // A status (none: no answer) on a path (none: no answer either).
    [[nodiscard]] static bool isRetryable(std::optional<int> status, const std::optional<QString>& path);
    // The retries already made: the "retry_count" header, 0 when absent or not an integer.
    [[nodiscard]] static int retryCount(const RequestOptions& options);
    // 500 to 502 and 504 to 599; maintenance (503) and no status are not server errors.
    [[nodiscard]] static bool isServerError(std::optional<int> status);
    // A request sent once whose failure does not tell whether the exchange acted on it: no answer, or an answer
    // that a proxy or a busy server may give after the work was done.
    [[nodiscard]] static bool isOutcomeUnknown(const HttpException& error);
    // What the user is told of such a failure.
    [[nodiscard]] static QString unknownOutcomeText();

    static inline const QString retryCountHeader = QStringLiteral("retry_count");
};

} // namespace mirvex
