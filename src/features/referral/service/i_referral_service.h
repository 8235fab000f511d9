#pragma once

#include "core/managers/di/di.h"
#include "core/managers/network/response_model.h"

#include <QCoro/QCoroTask>

namespace mirvex {

// The REST calls of referral codes and rewards. Feature view models reach it through the registry.
class IReferralService
{
public:
    virtual ~IReferralService() = default;
    // POST /user/referral/code with {"discount", "earning_rate", "code"}.
    virtual QCoro::Task<ResponseModel<AnyModel>> createCode(json::object body) = 0;
    // GET /user/referral/code: {"count", "data": [codes]}.
    virtual QCoro::Task<ResponseModel<AnyModel>> getCodes() = 0;
    // GET /user/referral/history: {"count", "data": [{"date", "accumulated_fees"}], "total"}.
    virtual QCoro::Task<ResponseModel<AnyModel>> getHistory() = 0;
    // GET /user/referral/unrealized and /user/referral/realized: {"data": [entries]}.
    virtual QCoro::Task<ResponseModel<AnyModel>> getUnrealized() = 0;
    virtual QCoro::Task<ResponseModel<AnyModel>> getRealized() = 0;
    // POST /user/referral/unrealized without a body: moves the open earnings into the realized ones.
    virtual QCoro::Task<ResponseModel<AnyModel>> settleUnrealized() = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IReferralService)
