#pragma once

#include "core/base/cancel_token.h"
#include "core/managers/di/di.h"
#include "core/managers/network/response_model.h"
#include "features/quick_trade/model/quick_trade_models.h"

#include <QString>
#include <QStringList>

#include <optional>

#include <QCoro/QCoroTask>

namespace mirvex {

// What a quote asks for: exactly one of the two amounts, as typed.
struct QuickTradeQuery
{
    std::optional<QString> receivingAmount;
    QString receivingCurrency;
    std::optional<QString> spendingAmount;
    QString spendingCurrency;
};

// The REST calls of quick trades: quotes and the mini charts. Feature view models reach it through the registry.
class IQuickTradeService
{
public:
    virtual ~IQuickTradeService() = default;
    // GET "/quick-trade" without the error dialog; cancelling the token aborts it.
    virtual QCoro::Task<ResponseModel<QuickTradeResponse>> quickTrade(CancelTokenPtr cancelToken,
                                                                      QuickTradeQuery query) = 0;
    // GET "/minicharts" without authorisation.
    virtual QCoro::Task<ResponseModel<QuickTradeChartResponse>> getQuickTradeChart(QStringList coins,
                                                                                   std::optional<QString> quote) = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IQuickTradeService)
