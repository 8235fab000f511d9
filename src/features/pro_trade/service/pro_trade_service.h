/*
 * Implements the trading calls on top of a shared network manager, which is its whole state.
 */
#pragma once

#include "features/pro_trade/service/i_pro_trade_service.h"

#include <memory>

namespace mirvex {

class INetworkManager;

class ProTradeService : public IProTradeService
{
public:
    // The manager must not be null: it is stored unchecked and dereferenced by the first call.
    explicit ProTradeService(std::shared_ptr<INetworkManager> network);

    QCoro::Task<ResponseModel<GetPricesResponse>> getPrices(Query query) override;
    QCoro::Task<ResponseModel<OrderResponseData>> createOrder(CreateOrderModel order, bool showErrorDialog) override;
    QCoro::Task<ResponseModel<OrderResponseData>> executeOrder(CreateOrderModel order, bool showErrorDialog) override;
    QCoro::Task<ResponseModel<OrderResponseData>> cancelOrder(Query query) override;
    QCoro::Task<ResponseModel<DeleteOrderResponse>> cancelAllOrders(Query query) override;

private:
    // Shared ownership lets a pending call hold its own reference beyond this object's life.
    std::shared_ptr<INetworkManager> m_network;
};

} // namespace mirvex
