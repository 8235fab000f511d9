#pragma once

#include "request_options.h"

#include <QString>

#include <optional>

namespace mirvex {

// Which failures are sent once more. A POST is sent again only where the server surely did not act on it, so an
// order, a withdrawal or a payment is never placed twice.
class RetryPolicy
{
public:
    // A status (none: no answer) on a path (none: no answer either) with a method name ("get", "post", ...).
    [[nodiscard]] static bool isRetryable(std::optional<int> status, const std::optional<QString>& path,
                                          const QString& method);
    // Whether an authorisation failure is sent again with the stored token. A POST only after 401: any other
    // refusal may come after the server has acted.
    [[nodiscard]] static bool isAuthRetryable(std::optional<int> status, const QString& method);
    // The retries already made: the "retry_count" header, 0 when absent or not an integer.
    [[nodiscard]] static int retryCount(const RequestOptions& options);
    // 500 to 502 and 504 to 599; maintenance (503) and no status are not server errors.
    [[nodiscard]] static bool isServerError(std::optional<int> status);

    static inline const QString retryCountHeader = QStringLiteral("retry_count");
};

} // namespace mirvex
