/*
 * Sends the trading calls over REST. Each method is a coroutine that fills a SendOptions, starts
 * one typed send on the network manager and returns the awaited response model as it came. Calls
 * share nothing but the manager, so several can be pending at once.
 */
#include "features/pro_trade/service/pro_trade_service.h"

#include "core/managers/network/i_network_manager.h"

namespace mirvex {

ProTradeService::ProTradeService(std::shared_ptr<INetworkManager> network) : m_network(std::move(network)) {}

QCoro::Task<ResponseModel<GetPricesResponse>> ProTradeService::getPrices(Query query)
{
    SendOptions options;
    options.queryParameters = std::move(query);
    options.requireAuth = false;
    // The copy lives in the coroutine frame and keeps the manager alive until the answer arrives,
    // even if this service is destroyed meanwhile. The other methods do the same.
    auto network = m_network;
    auto pending = network->send<GetPricesResponse>(QStringLiteral("/oracle/prices"), MethodTypes::get,
                                                    GetPricesResponse{}, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<OrderResponseData>> ProTradeService::createOrder(CreateOrderModel order, bool showErrorDialog)
{
    SendOptions options;
    // The order was taken by value, so its body does not depend on the caller's object staying
    // alive.
    options.body = order.toBody();
    options.showErrorDialog = showErrorDialog;
    auto network = m_network;
    auto pending = network->send<OrderResponseData>(QStringLiteral("/order"), MethodTypes::post, OrderResponseData{},
                                                    std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<OrderResponseData>> ProTradeService::executeOrder(CreateOrderModel order,
                                                                            bool showErrorDialog)
{
    // The option stays at the default of SendOptions, whatever the caller passed.
    Q_UNUSED(showErrorDialog);
    SendOptions options;
    options.body = order.toBody();
    auto network = m_network;
    auto pending = network->send<OrderResponseData>(QStringLiteral("/order/execute"), MethodTypes::post,
                                                    OrderResponseData{}, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<OrderResponseData>> ProTradeService::cancelOrder(Query query)
{
    SendOptions options;
    options.queryParameters = std::move(query);
    auto network = m_network;
    // The path is the one createOrder posts to; the DELETE method tells them apart, and the
    // parameters travel in the query, with no body set.
    auto pending = network->send<OrderResponseData>(QStringLiteral("/order"), MethodTypes::delete_, OrderResponseData{},
                                                    std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<DeleteOrderResponse>> ProTradeService::cancelAllOrders(Query query)
{
    SendOptions options;
    options.queryParameters = std::move(query);
    options.listKey = QStringLiteral("orders");
    auto network = m_network;
    // Cancelling in bulk has its own path, so a cancelOrder call with an empty query does not turn
    // into this one.
    auto pending = network->send<DeleteOrderResponse>(QStringLiteral("/order/all"), MethodTypes::delete_,
                                                      DeleteOrderResponse{}, std::move(options));
    co_return co_await std::move(pending);
}

} // namespace mirvex
