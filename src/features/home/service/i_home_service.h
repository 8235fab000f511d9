#pragma once

#include "core/base/cancel_token.h"
#include "core/managers/di/di.h"
#include "core/managers/network/response_model.h"
#include "features/home/model/constant_records.h"
#include "features/home/model/ticker_records.h"
#include "features/home/model/tier_records.h"
#include "features/home/model/user_record.h"

#include <QCoro/QCoroTask>

namespace mirvex {

// The REST calls of the home shell: catalogue, tickers, tiers, the signed-in user and the invite figures. Feature
// view models reach it through the registry.
class IHomeService
{
public:
    virtual ~IHomeService() = default;

    // GET "/constants", public and without an error dialog.
    virtual QCoro::Task<ResponseModel<GetConstantsResponse>> getConstants() = 0;
    // GET "/user" with the stored session.
    virtual QCoro::Task<ResponseModel<GetUserResponse>> getUser(CancelTokenPtr cancelToken = {}) = 0;
    // GET "/tiers", public.
    virtual QCoro::Task<ResponseModel<GetTiersResponse>> getTiers(CancelTokenPtr cancelToken = {}) = 0;
    // GET "/ticker/all", public.
    virtual QCoro::Task<ResponseModel<GetTickersResponse>> getTickers(CancelTokenPtr cancelToken = {}) = 0;
    // GET "/user/affiliation" with the stored session.
    virtual QCoro::Task<ResponseModel<GetUserAffiliationResponse>> getUserAffiliation() = 0;
    // GET "/logout": ends the stored session on the exchange.
    virtual QCoro::Task<ResponseModel<MessageResponse>> logout() = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IHomeService)
