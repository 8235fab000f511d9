#pragma once

#include "features/security/service/i_security_service.h"

#include <memory>

namespace mirvex {

class INetworkManager;

class SecurityService : public ISecurityService
{
public:
    explicit SecurityService(std::shared_ptr<INetworkManager> network);

    QCoro::Task<ResponseModel<OtpRequestResponse>> requestOtp() override;
    QCoro::Task<ResponseModel<MessageResponse>> enable2fa(QString code) override;
    QCoro::Task<ResponseModel<MessageResponse>> disable2fa(QString code) override;
    QCoro::Task<ResponseModel<MessageResponse>> sendEmailCode() override;
    QCoro::Task<ResponseModel<ApiKeyData>> createToken(QString name, SecurityCodes codes) override;
    QCoro::Task<ResponseModel<ApiKeyData>> updateToken(qint64 id, QString name, SecurityCodes codes) override;
    QCoro::Task<ResponseModel<MessageResponse>> revokeToken(qint64 id, SecurityCodes codes) override;
    QCoro::Task<ResponseModel<MessageResponse>> deleteAccount(SecurityCodes codes) override;
    QCoro::Task<ResponseModel<GetSessionsResponse>> getSessions() override;
    QCoro::Task<ResponseModel<MessageResponse>> revokeSession(qint64 id) override;

private:
    std::shared_ptr<INetworkManager> m_network;
};

} // namespace mirvex
