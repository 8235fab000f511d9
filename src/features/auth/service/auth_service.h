/*
 * Declares the implementation of IAuthService that talks to the network manager; it keeps no state
 * between calls beyond that manager.
 */
#pragma once

#include "features/auth/service/i_auth_service.h"

#include <memory>

namespace mirvex {

class INetworkManager;

class AuthService : public IAuthService
{
public:
    explicit AuthService(std::shared_ptr<INetworkManager> network);

    QCoro::Task<ResponseModel<TokenResponse>> login(LoginRequest request, CancelTokenPtr cancelToken = {}) override;
    QCoro::Task<ResponseModel<MessageResponse>> signup(SignupRequest request) override;
    QCoro::Task<ResponseModel<ResendCodeResponse>> resendCode(ResendCodeRequest request) override;
    QCoro::Task<ResponseModel<MessageResponse>> recoverAccount(RecoverAccountRequest request) override;
    QCoro::Task<ResponseModel<MessageResponse>> logout() override;

private:
    // Shared ownership: each call copies this pointer, so a request under way does not depend on
    // the service's lifetime.
    std::shared_ptr<INetworkManager> m_network;
};

} // namespace mirvex
