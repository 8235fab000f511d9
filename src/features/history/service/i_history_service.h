#pragma once

#include "core/managers/di/di.h"
#include "core/managers/network/response_model.h"
#include "features/history/model/deposit_withdraw_query.h"
#include "features/history/model/history_records.h"
#include "features/home/model/stream_records.h"

#include <QCoro/QCoroTask>

namespace mirvex {

// The REST calls of the order, trade and transfer histories. Feature view models reach it through the registry.
class IHistoryService
{
public:
    virtual ~IHistoryService() = default;

    // GET "/user/trades".
    virtual QCoro::Task<ResponseModel<UserTradeResponse>> getTrades(GetTradesQuery query) = 0;
    // GET "/orders".
    virtual QCoro::Task<ResponseModel<OrderStreamResponse>> getOrders(GetTradesQuery query) = 0;
    // GET "/user/deposits".
    virtual QCoro::Task<ResponseModel<DepositWithdrawResponse>> getDeposits(DepositWithdrawQuery query) = 0;
    // GET "/user/withdrawals".
    virtual QCoro::Task<ResponseModel<DepositWithdrawResponse>> getWithdraws(DepositWithdrawQuery query) = 0;
    // DELETE "/user/withdrawal?id=": the withdrawal after the cancellation.
    virtual QCoro::Task<ResponseModel<DepositWithdrawData>> cancelWithdrawal(qint64 id) = 0;
    // GET "/user/check-transaction".
    virtual QCoro::Task<ResponseModel<DepositWithdrawResponse>> searchTransaction(DepositWithdrawQuery query) = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IHistoryService)
