/*
 * Sends the account requests to the exchange's REST endpoints through the network manager. Each
 * call fills its SendOptions, starts the request and hands the typed response back as it came,
 * errors included. Sign-in and sign-up carry a JSON body by POST, while the resend and reset calls
 * put their values in the query of a GET.
 */
#include "features/auth/service/auth_service.h"

#include "core/managers/network/i_network_manager.h"

namespace mirvex {

AuthService::AuthService(std::shared_ptr<INetworkManager> network) : m_network(std::move(network)) {}

// The request is taken by value because the coroutine may outlive the caller's object; a reference
// could dangle after the first suspension.
QCoro::Task<ResponseModel<TokenResponse>> AuthService::login(LoginRequest request, CancelTokenPtr cancelToken)
{
    SendOptions options;
    options.body = request.toJson();
    // The user has no session yet at this point, so the call must not depend on one.
    options.requireAuth = false;
    options.cancelToken = std::move(cancelToken);
    // The local copy lives in the coroutine's frame and keeps the network manager alive until the
    // answer is in, even if this service is destroyed meanwhile.
    auto network = m_network;
    auto pending =
        network->send<TokenResponse>(QStringLiteral("/login"), MethodTypes::post, TokenResponse{}, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<MessageResponse>> AuthService::signup(SignupRequest request)
{
    SendOptions options;
    options.body = request.toJson();
    options.requireAuth = false;
    auto network = m_network;
    auto pending = network->send<MessageResponse>(QStringLiteral("/signup"), MethodTypes::post, MessageResponse{},
                                                  std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<ResendCodeResponse>> AuthService::resendCode(ResendCodeRequest request)
{
    SendOptions options;
    options.queryParameters = request.query();
    options.requireAuth = false;
    auto network = m_network;
    auto pending = network->send<ResendCodeResponse>(QStringLiteral("/verify"), MethodTypes::get, ResendCodeResponse{},
                                                     std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<MessageResponse>> AuthService::recoverAccount(RecoverAccountRequest request)
{
    SendOptions options;
    options.queryParameters = request.query();
    options.requireAuth = false;
    auto network = m_network;
    auto pending = network->send<MessageResponse>(QStringLiteral("/reset-password"), MethodTypes::get,
                                                  MessageResponse{}, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<MessageResponse>> AuthService::logout()
{
    auto network = m_network;
    // Default options here: requireAuth is not switched off as in the other calls, since signing
    // out concerns the stored session.
    auto pending =
        network->send<MessageResponse>(QStringLiteral("/logout"), MethodTypes::get, MessageResponse{}, SendOptions{});
    co_return co_await std::move(pending);
}

} // namespace mirvex
