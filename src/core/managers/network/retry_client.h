#pragma once

#include "http_client.h"

#include <QString>

#include <optional>

namespace mirvex {

// Sends a failed request once more, at once, on a fresh client with the standard links and the base URL the
// request used. The fresh links matter: the failed request still holds the queued link of its own chain.
class RetryClient
{
public:
    // Marks the request as a retry ("retry_count" + 1) and sets the bearer token (the given one, else the stored
    // one, when there is one).
    [[nodiscard]] static RequestOptions retryRequest(RequestOptions request, const std::optional<QString>& token);
    static QCoro::Task<HttpOutcome> send(RequestOptions request, std::optional<QString> token);
};

} // namespace mirvex
