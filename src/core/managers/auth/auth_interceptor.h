#pragma once

#include "core/managers/network/interceptor.h"

#include <QString>

#include <memory>
#include <optional>

namespace mirvex {

class ILogManager;

// Third link: adds the bearer token, refuses requests that need one while none is stored, keeps the token pair
// from the answers of the four auth paths, retries a failed request once, and logs the user out when the session
// has ended.
class AuthInterceptor : public QueuedInterceptor
{
public:
    explicit AuthInterceptor(std::shared_ptr<ILogManager> logManager);

    // The stored token, or nothing (no box, nothing stored, or no token in the pair).
    [[nodiscard]] static std::optional<QString> storedToken();
    [[nodiscard]] static bool requiresAuth(const RequestOptions& options);
    static void setAuthHeader(const QString& token, RequestOptions& options);
    [[nodiscard]] static bool isAuthPath(const QString& path);
    // Whether a failure means the server no longer accepts the session.
    [[nodiscard]] static bool isAuthError(const HttpException& error);
    // Excludes failures that belong to the sign-in or to a one-time code.
    [[nodiscard]] static bool isOtp(const HttpException& error);
    // Whether a failure with this status (none: no answer) on this path is sent once more, when its request may be.
    [[nodiscard]] static bool isRetryable(std::optional<int> status, const std::optional<QString>& path);

    // Removes the token, returns to the login route, logs. With an error, the result is that error rejected.
    QCoro::Task<std::optional<InterceptorStep>> logout(HttpErrorPtr err = nullptr);

protected:
    QCoro::Task<InterceptorStep> handleRequest(RequestOptions options) override;
    QCoro::Task<InterceptorStep> handleResponse(HttpAnswer answer) override;
    // One retry, a forced logout, or the failure let through.
    QCoro::Task<InterceptorStep> handleError(HttpErrorPtr error) override;

private:
    QCoro::Task<void> navigateToLogin();
    static QCoro::Task<InterceptorStep> retryRequest(HttpErrorPtr error, std::optional<QString> token);
    [[nodiscard]] static QString failureMessage(const HttpException& error);

    std::shared_ptr<ILogManager> m_logManager;
};

} // namespace mirvex
