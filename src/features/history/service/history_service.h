/*
 * Declares the history service, which answers each call with a task to be awaited and takes its
 * queries by value, so a caller's query need not outlive the call.
 */
#pragma once

#include "features/history/service/i_history_service.h"

#include <memory>

namespace mirvex {

class INetworkManager;

class HistoryService : public IHistoryService
{
public:
    explicit HistoryService(std::shared_ptr<INetworkManager> network);

    QCoro::Task<ResponseModel<UserTradeResponse>> getTrades(GetTradesQuery query) override;
    QCoro::Task<ResponseModel<OrderStreamResponse>> getOrders(GetTradesQuery query) override;
    QCoro::Task<ResponseModel<DepositWithdrawResponse>> getDeposits(DepositWithdrawQuery query) override;
    QCoro::Task<ResponseModel<DepositWithdrawResponse>> getWithdraws(DepositWithdrawQuery query) override;
    QCoro::Task<ResponseModel<DepositWithdrawData>> cancelWithdrawal(qint64 id) override;
    QCoro::Task<ResponseModel<DepositWithdrawResponse>> searchTransaction(DepositWithdrawQuery query) override;

private:
    // Shared and not owned alone: a running request holds a copy, so an awaited answer does not
    // depend on the service still existing.
    std::shared_ptr<INetworkManager> m_network;
};

} // namespace mirvex
