#pragma once

#include "core/managers/di/di.h"
#include "core/managers/network/response_model.h"
#include "features/verification/model/verification_records.h"

#include <QCoro/QCoroTask>

namespace mirvex {

// The verification calls on the edition's plug-in host. Feature view models reach it through the registry.
class IVerificationService
{
public:
    virtual ~IVerificationService() = default;

    // Asks the SMS plug-in to send a code to `phone`.
    virtual QCoro::Task<ResponseModel<AnyModel>> requestSMSCode(QString phone) = 0;
    virtual QCoro::Task<ResponseModel<AnyModel>> verifySMSCode(VerifySMSCodeRequest request) = 0;
    // Answers the user's bank accounts as {"list": [...]}.
    virtual QCoro::Task<ResponseModel<AnyModel>> verifyBank(VerifyBankRequest request) = 0;
    virtual QCoro::Task<ResponseModel<KYCResponse>> kycToken() = 0;
    // The identity plug-in's public record; sent without the user's token.
    virtual QCoro::Task<ResponseModel<MatiMetaResponse>> getMatiMeta() = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IVerificationService)
