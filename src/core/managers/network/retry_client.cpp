/*
 * Repeats a request on a short-lived client: the request is marked and given a token, then fetched
 * through a newly built default interceptor chain.
 */
#include "retry_client.h"

#include "network_manager.h"
#include "retry_policy.h"

#include "core/managers/auth/auth_interceptor.h"
#include "core/managers/connectivity/i_connectivity_manager.h"
#include "core/managers/di/di.h"
#include "core/managers/log/i_log_manager.h"

#include <memory>

namespace mirvex {

RequestOptions RetryClient::retryRequest(RequestOptions request, const std::optional<QString>& token)
{
    // The count is read before the header is overwritten: no header gives "1", and "1" becomes
    // "2".
    request.setHeader(RetryPolicy::retryCountHeader, QString::number(RetryPolicy::retryCount(request) + 1));
    // The stored token is looked up only when the caller gave none; without either, the headers
    // stay as they were.
    const std::optional<QString> bearer = token ? token : AuthInterceptor::storedToken();
    if (bearer)
        AuthInterceptor::setAuthHeader(*bearer, request);
    return request;
}

QCoro::Task<HttpOutcome> RetryClient::send(RequestOptions request, std::optional<QString> token)
{
    RequestOptions retry = retryRequest(std::move(request), token);
    // Freed later: the outcome may arrive from inside the client's own reply handling.
    std::unique_ptr<HttpClient, void (*)(HttpClient*)> client(
        new HttpClient(NetworkManager::defaultBaseOptions(retry.baseUrl)), [](HttpClient* c) { c->deleteLater(); });
    client->addAllInterceptors(
        NetworkManager::defaultInterceptors(DI::safeGetI<ILogManager>(), DI::safeGetI<IConnectivityManager>()));
    // The client lives in the coroutine frame, so it exists until the fetch has finished.
    QCoro::Task<HttpOutcome> pending = client->fetch(std::move(retry));
    co_return co_await std::move(pending);
}

} // namespace mirvex
