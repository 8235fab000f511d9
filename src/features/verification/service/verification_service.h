/*
 * Declares the network-backed implementation of `IVerificationService`, whose only state is the
 * network manager it sends through.
 */
#pragma once

#include "core/managers/network/method_types.h"
#include "features/verification/service/i_verification_service.h"

#include <memory>

namespace mirvex {

class INetworkManager;

class VerificationService : public IVerificationService
{
public:
    // Needs a non-null manager: the calls use it without a check.
    explicit VerificationService(std::shared_ptr<INetworkManager> network);

    // The edition's plug-in base address, ending in "/"; read on every call.
    [[nodiscard]] static QString getBaseUrl();

    QCoro::Task<ResponseModel<AnyModel>> requestSMSCode(QString phone) override;
    QCoro::Task<ResponseModel<AnyModel>> verifySMSCode(VerifySMSCodeRequest request) override;
    QCoro::Task<ResponseModel<AnyModel>> verifyBank(VerifyBankRequest request) override;
    QCoro::Task<ResponseModel<KYCResponse>> kycToken() override;
    QCoro::Task<ResponseModel<MatiMetaResponse>> getMatiMeta() override;

private:
    // Shared rather than borrowed, so that a running call can hold a copy beyond this object's
    // life.
    std::shared_ptr<INetworkManager> m_network;
};

} // namespace mirvex
