#pragma once

#include "core/managers/di/di.h"
#include "core/managers/network/response_model.h"
#include "features/history/model/deposit_withdraw_query.h"
#include "features/security/model/security_models.h"

#include <QCoro/QCoroTask>

namespace mirvex {

// The e-mailed code and the authenticator's code that confirm an API key change or the account deletion.
struct SecurityCodes
{
    QString emailCode;
    QString otpCode;
};

// The REST calls of passwords, two-factor authentication, API keys and sessions. Feature view models reach it through
// the registry.
class ISecurityService
{
public:
    virtual ~ISecurityService() = default;

    // GET "/user/request-otp": a new authenticator secret.
    virtual QCoro::Task<ResponseModel<OtpRequestResponse>> requestOtp() = 0;
    // POST "/user/activate-otp" / "/user/deactivate-otp" with {"code"}, without the error dialog.
    virtual QCoro::Task<ResponseModel<MessageResponse>> enable2fa(QString code) = 0;
    virtual QCoro::Task<ResponseModel<MessageResponse>> disable2fa(QString code) = 0;
    // POST "/user/change-password" {"old_password", "new_password", "otp_code" when given}.
    virtual QCoro::Task<ResponseModel<MessageResponse>> changePassword(ChangePassword request) = 0;
    // GET "/user/request-email-confirmation": the exchange mails a security code.
    virtual QCoro::Task<ResponseModel<MessageResponse>> sendEmailCode() = 0;
    // GET "/user/tokens": the user's API keys.
    virtual QCoro::Task<ResponseModel<ApiKeysResponse>> getTokens() = 0;
    // POST "/user/token" {"name", "email_code", "otp_code"}, without the error dialog.
    virtual QCoro::Task<ResponseModel<ApiKeyData>> createToken(QString name, SecurityCodes codes) = 0;
    // PUT "/user/token" with the name, codes, permissions and allow-list, without the error dialog.
    virtual QCoro::Task<ResponseModel<ApiKeyData>> updateToken(UpdateToken request) = 0;
    // DELETE "/user/token" {"token_id", "email_code", "otp_code"}.
    virtual QCoro::Task<ResponseModel<MessageResponse>> revokeToken(qint64 id, SecurityCodes codes) = 0;
    // DELETE "/user" {"email_code", "otp_code"}.
    virtual QCoro::Task<ResponseModel<MessageResponse>> deleteAccount(SecurityCodes codes) = 0;
    // GET "/user/logins" with the query's parameters.
    virtual QCoro::Task<ResponseModel<GetLoginsResponse>> getLogins(DepositWithdrawQuery query) = 0;
    // GET "/user/sessions" with the query's parameters; without one, 20 rows of page 1 of the active sessions.
    virtual QCoro::Task<ResponseModel<GetSessionsResponse>>
    getSessions(std::optional<DepositWithdrawQuery> query = std::nullopt) = 0;
    // POST "/user/revoke-session" {"session_id"}.
    virtual QCoro::Task<ResponseModel<MessageResponse>> revokeSession(qint64 id) = 0;
};

// The text shown for a failed call.
[[nodiscard]] QString securityErrorText(const std::optional<ErrorModel>& error);

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::ISecurityService)
