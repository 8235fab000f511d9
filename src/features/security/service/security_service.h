/*
 * Network-backed implementation of ISecurityService. Each operation returns a QCoro task yielding
 * a ResponseModel, so a caller awaits it and checks the response's error before relying on
 * success, as EnableOtpOwner does with enable2fa.
 */
#pragma once

#include "features/security/service/i_security_service.h"

#include <memory>

namespace mirvex {

// A forward declaration is enough here, since shared_ptr can hold an incomplete type.
class INetworkManager;

class SecurityService : public ISecurityService
{
public:
    explicit SecurityService(std::shared_ptr<INetworkManager> network);

    QCoro::Task<ResponseModel<OtpRequestResponse>> requestOtp() override;
    // Arguments come by value, so a coroutine body keeps its own copy across suspensions, where a
    // reference to a caller's temporary would dangle.
    QCoro::Task<ResponseModel<MessageResponse>> enable2fa(QString code) override;
    QCoro::Task<ResponseModel<MessageResponse>> disable2fa(QString code) override;
    QCoro::Task<ResponseModel<MessageResponse>> changePassword(ChangePassword request) override;
    QCoro::Task<ResponseModel<MessageResponse>> sendEmailCode() override;
    QCoro::Task<ResponseModel<ApiKeysResponse>> getTokens() override;
    QCoro::Task<ResponseModel<ApiKeyData>> createToken(QString name, SecurityCodes codes) override;
    QCoro::Task<ResponseModel<ApiKeyData>> updateToken(UpdateToken request) override;
    QCoro::Task<ResponseModel<MessageResponse>> revokeToken(qint64 id, SecurityCodes codes) override;
    QCoro::Task<ResponseModel<MessageResponse>> deleteAccount(SecurityCodes codes) override;
    QCoro::Task<ResponseModel<GetLoginsResponse>> getLogins(DepositWithdrawQuery query) override;
    QCoro::Task<ResponseModel<GetSessionsResponse>> getSessions(std::optional<DepositWithdrawQuery> query) override;
    QCoro::Task<ResponseModel<MessageResponse>> revokeSession(qint64 id) override;

private:
    std::shared_ptr<INetworkManager> m_network;
};

} // namespace mirvex
