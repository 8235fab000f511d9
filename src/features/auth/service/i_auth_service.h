#pragma once

#include "core/base/cancel_token.h"
#include "core/managers/auth/token_response.h"
#include "core/managers/di/di.h"
#include "core/managers/network/response_model.h"
#include "features/auth/model/auth_requests.h"

#include <QCoro/QCoroTask>

namespace mirvex {

// The REST calls of sign-in, sign-up, verification e-mails, password reset and sign-out. Feature view models
// reach it through the registry.
class IAuthService
{
public:
    virtual ~IAuthService() = default;

    // POST "/login". A cancelled token aborts the request, so a sign-in the user left stores no session.
    virtual QCoro::Task<ResponseModel<TokenResponse>> login(LoginRequest request, CancelTokenPtr cancelToken = {}) = 0;
    virtual QCoro::Task<ResponseModel<MessageResponse>> signup(SignupRequest request) = 0;
    virtual QCoro::Task<ResponseModel<ResendCodeResponse>> resendCode(ResendCodeRequest request) = 0;
    virtual QCoro::Task<ResponseModel<MessageResponse>> recoverAccount(RecoverAccountRequest request) = 0;
    // The only call that needs the stored session.
    virtual QCoro::Task<ResponseModel<MessageResponse>> logout() = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IAuthService)
