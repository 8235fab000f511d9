#pragma once

#include "core/base/cancel_token.h"
#include "core/managers/di/di.h"
#include "core/managers/network/response_model.h"
#include "features/credit_card/model/credit_card_records.h"

#include <QCoro/QCoroTask>

namespace mirvex {

// The REST calls of card purchases of coins, through the exchange's card plug-in. Feature view models reach it
// through the registry.
class ICreditCardService
{
public:
    virtual ~ICreditCardService() = default;

    virtual QCoro::Task<ResponseModel<GetSimplexCurrencies>> getSimplexCurrencies() = 0;
    // The pair is sent as "<first>_<second>" in lower case.
    virtual QCoro::Task<ResponseModel<GetMarketPairResponse>> getMarketPair(QString first, QString second) = 0;
    virtual QCoro::Task<ResponseModel<GetSimplexQuote>> getSimplexQuote(SimplexQuoteRequest request,
                                                                        CancelTokenPtr cancelToken) = 0;
    virtual QCoro::Task<ResponseModel<BanxaQuoteResponse>> estimateBanxa(SimplexQuoteRequest request,
                                                                         CancelTokenPtr cancelToken) = 0;
    virtual QCoro::Task<ResponseModel<ConfirmQuoteResponse>> confirmQuote(ConfirmQuoteRequest request) = 0;
    virtual QCoro::Task<ResponseModel<BanxaConfirmResponse>> banxaConfirm(ConfirmQuoteRequest request) = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::ICreditCardService)
