/*
 * Attaches the stored token to outgoing requests, picks up new tokens from sign-in answers and
 * decides what becomes of a failed request. A failure ends in one of three ways: it is sent once
 * more, it ends the session, or it goes back to the caller. Ending the session removes the token
 * first and then moves to the login route, with the session handler's flag keeping that reset from
 * running twice. The token is read from the auth store at each use, so nothing here caches it.
 */
#include "auth_interceptor.h"

#include "auth_token_exception.h"
#include "authentication_service.h"
#include "session_end_handler.h"

#include "core/managers/di/di.h"
#include "core/managers/log/i_log_manager.h"
#include "core/managers/navigation/i_navigation_manager.h"
#include "core/managers/network/network_parsers.h"
#include "core/managers/network/retry_client.h"
#include "core/managers/network/retry_policy.h"
#include "core/managers/storage/auth_local_manager.h"

#include <exception>

namespace mirvex {

namespace {

// The write is started without holding up the answer; a failure is only logged (never with the token).
QCoro::Task<void> storeTokenQuietly(TokenResponse token, std::shared_ptr<ILogManager> log)
{
    // The caller drops this task, so an exception that escaped would reach nobody; it has to be
    // caught and logged here.
    try {
        QCoro::Task<void> pending = AuthenticationService::instance().storeAuthToken(std::move(token));
        co_await std::move(pending);
    } catch (const std::exception& e) {
        if (log)
            log->lError(QStringLiteral("The sign-in could not be stored"), QString::fromUtf8(e.what()));
    }
}

} // namespace

AuthInterceptor::AuthInterceptor(std::shared_ptr<ILogManager> logManager) : m_logManager(std::move(logManager)) {}

std::optional<QString> AuthInterceptor::storedToken()
{
    AuthLocalManager& manager = AuthLocalManager::instance();
    if (!manager.isInitialised())
        return std::nullopt;
    const std::optional<TokenResponse> pair = manager.get(AuthStorageKeys::tokenRes);
    return pair ? pair->token : std::nullopt;
}

bool AuthInterceptor::requiresAuth(const RequestOptions& options)
{
    return options.flag(QStringLiteral("requires_auth"));
}

void AuthInterceptor::setAuthHeader(const QString& token, RequestOptions& options)
{
    options.setHeader(QStringLiteral("authorization"), QStringLiteral("Bearer ") + token);
}

// The match is exact, so a path with a query or a trailing slash does not count.
bool AuthInterceptor::isAuthPath(const QString& path)
{
    return path == QLatin1String("/login") || path == QLatin1String("/signup") || path == QLatin1String("/verify") ||
           path == QLatin1String("/reset-password");
}

// An empty result stands for no message, which lets callers search it without a check of their
// own.
QString AuthInterceptor::failureMessage(const HttpException& error)
{
    if (!error.response() || !error.response()->data.is_object())
        return {};
    const json::value* message = error.response()->data.as_object().if_contains("message");
    if (!message || !message->is_string())
        return {};
    return QString::fromStdString(std::string(message->as_string()));
}

// The exclusions come before the status test: a 401 from /login or one saying "Invalid OTP Code"
// leaves the session alone. The texts count whatever the status, so a 400 with "Token is invalid"
// is still an auth error.
bool AuthInterceptor::isAuthError(const HttpException& error)
{
    if (!error.response())
        return false;
    if (error.requestOptions().path == QLatin1String("/login"))
        return false;
    const QString message = failureMessage(error);
    if (message.contains(QLatin1String("Invalid OTP Code"), Qt::CaseInsensitive))
        return false;
    const int status = error.response()->statusCode.value_or(0);
    return status == 401 || status == 403 || message.contains(QLatin1String("Token is invalid"), Qt::CaseInsensitive) ||
           message.contains(QLatin1String("no auth token sent"), Qt::CaseInsensitive);
}

// Also true when no response arrived at all, whatever the path.
bool AuthInterceptor::isOtp(const HttpException& error)
{
    return !error.response() || error.requestOptions().path == QLatin1String("/login") ||
           failureMessage(error).contains(QLatin1String("Invalid OTP Code"), Qt::CaseInsensitive);
}

bool AuthInterceptor::isRetryable(std::optional<int> status, const std::optional<QString>& path)
{
    return RetryPolicy::isRetryable(status, path);
}

// The order of the checks matters: the retry count comes first so that a request is not sent a
// third time, then the auth paths, then session failures, and last the ordinary retryable ones.
QCoro::Task<InterceptorStep> AuthInterceptor::handleError(HttpErrorPtr error)
{
    if (!error)
        co_return InterceptorStep::next(std::move(error));
    const RequestOptions& request = error->requestOptions();
    const bool authError = isAuthError(*error);
    if (RetryPolicy::retryCount(request) >= 1) {
        // The retry failed as well.
        if (!authError)
            co_return InterceptorStep::reject(std::move(error));
        // logout() gets its own copy of the shared pointer, so the error is still here for the
        // fallback below.
        QCoro::Task<std::optional<InterceptorStep>> leaving = logout(error);
        std::optional<InterceptorStep> step = co_await std::move(leaving);
        co_return step.value_or(InterceptorStep::reject(std::move(error)));
    }
    // Failures of the auth paths go straight back to the caller, with neither a retry nor a
    // logout: a 401 from /verify must not end a session.
    if (isAuthPath(request.path))
        co_return InterceptorStep::reject(std::move(error));
    if (authError) {
        // Read afresh from the store, so the retry uses the token stored now, even if the failed
        // request carried an older one.
        const std::optional<QString> token = storedToken();
        if (token && request.retryAllowed) {
            QCoro::Task<InterceptorStep> retrying = retryRequest(error, token);
            co_return co_await std::move(retrying);
        }
        if (token) {
            // Not sent again, so nothing cures it: the session ends as after a failed retry.
            QCoro::Task<std::optional<InterceptorStep>> leaving = logout(error);
            std::optional<InterceptorStep> step = co_await std::move(leaving);
            co_return step.value_or(InterceptorStep::reject(std::move(error)));
        }
        // With no token there is nothing to retry with; logout() without an error returns no step,
        // so the rejection is built here.
        QCoro::Task<std::optional<InterceptorStep>> leaving = logout();
        co_await std::move(leaving);
        co_return InterceptorStep::reject(std::move(error));
    }
    // Without a response the status stays empty, and the retry policy decides on that as well.
    const std::optional<int> status = error->response() ? error->response()->statusCode : std::nullopt;
    if (request.retryAllowed && isRetryable(status, request.path)) {
        QCoro::Task<InterceptorStep> retrying = retryRequest(error, std::nullopt);
        co_return co_await std::move(retrying);
    }
    co_return InterceptorStep::next(std::move(error));
}

QCoro::Task<InterceptorStep> AuthInterceptor::retryRequest(HttpErrorPtr error, std::optional<QString> token)
{
    // The error is held by value in this coroutine, which keeps it available as the fallback while
    // the request is being sent.
    QCoro::Task<HttpOutcome> sending = RetryClient::send(error->requestOptions(), std::move(token));
    HttpOutcome outcome = co_await std::move(sending);
    if (outcome.answer)
        co_return InterceptorStep::resolve(std::move(*outcome.answer));
    // The second failure, not the first, is the caller's result.
    co_return InterceptorStep::reject(outcome.error ? std::move(outcome.error) : std::move(error));
}

// Requests without the requires_auth flag pass untouched. A flagged one with no stored token is
// refused here with a synthetic 401, after the user has been logged out.
QCoro::Task<InterceptorStep> AuthInterceptor::handleRequest(RequestOptions options)
{
    if (!requiresAuth(options))
        co_return InterceptorStep::next(std::move(options));
    const std::optional<QString> token = storedToken();
    if (!token) {
        // A copy of the logger is kept in the coroutine, so logging after the wait does not depend
        // on the member.
        std::shared_ptr<ILogManager> log = m_logManager;
        co_await logout();
        if (log)
            log->lInfo(QStringLiteral("No token found. User logged out."));
        co_return InterceptorStep::reject(std::make_shared<AuthTokenException>(options));
    }
    setAuthHeader(*token, options);
    co_return InterceptorStep::next(std::move(options));
}

QCoro::Task<InterceptorStep> AuthInterceptor::handleResponse(HttpAnswer answer)
{
    const std::optional<TokenResponse> decoded = NetworkParsers::responseParser(TokenResponse{}, answer.data);
    // The text "null" is treated as no token, so it cannot overwrite a stored one.
    const bool present = decoded && decoded->token && *decoded->token != QLatin1String("null");
    // A token that appears in an answer from another path is ignored.
    if (present && isAuthPath(answer.request.path))
        storeTokenQuietly(*decoded, m_logManager);
    co_return InterceptorStep::next(std::move(answer));
}

QCoro::Task<std::optional<InterceptorStep>> AuthInterceptor::logout(HttpErrorPtr err)
{
    std::shared_ptr<ILogManager> log = m_logManager;
    AuthLocalManager& manager = AuthLocalManager::instance();
    // The token goes before the navigation, because navigateToLogin() can return early and the
    // token must be gone even then.
    if (manager.isInitialised())
        co_await manager.removeItem(AuthStorageKeys::tokenRes);
    co_await navigateToLogin();
    if (log)
        log->lDebug(QStringLiteral("User logged out, session expired"));
    if (err)
        co_return InterceptorStep::reject(std::move(err));
    co_return std::nullopt;
}

QCoro::Task<void> AuthInterceptor::navigateToLogin()
{
    std::shared_ptr<INavigationManager> navigation = DI::safeGetI<INavigationManager>();
    if (!navigation || !navigation->currentConfiguration())
        co_return; // no page stack yet
    std::shared_ptr<ISessionEndHandler> session = DI::safeGetI<ISessionEndHandler>();
    if (session) {
        // Several requests can fail together when a session ends; the first sets the flag and the
        // others stop here.
        if (session->loggedOut())
            co_return;
        // Set before the wait below, during which another failed request may get this far.
        session->setLoggedOut(true);
        co_await session->resetSignedInState();
    }
    AuthLocalManager& manager = AuthLocalManager::instance();
    // The whole auth store is cleared before the login route is set, and this also happens when no
    // session handler is registered.
    if (manager.isInitialised())
        co_await manager.clearAll();
    navigation->setInitialRoutePath(ScreenConfig::login());
}

} // namespace mirvex
