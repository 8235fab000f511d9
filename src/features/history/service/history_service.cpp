#include "features/history/service/history_service.h"

#include "core/managers/network/i_network_manager.h"

namespace mirvex {

namespace {

SendOptions withQuery(const json::object& query)
{
    SendOptions options;
    options.queryParameters = queryParameters(query);
    return options;
}

} // namespace

HistoryService::HistoryService(std::shared_ptr<INetworkManager> network) : m_network(std::move(network)) {}

QCoro::Task<ResponseModel<UserTradeResponse>> HistoryService::getTrades(GetTradesQuery query)
{
    auto network = m_network;
    auto pending = network->send<UserTradeResponse>(QStringLiteral("/user/trades"), MethodTypes::get,
                                                    UserTradeResponse{}, withQuery(query.toJson()));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<OrderStreamResponse>> HistoryService::getOrders(GetTradesQuery query)
{
    auto network = m_network;
    auto pending = network->send<OrderStreamResponse>(QStringLiteral("/orders"), MethodTypes::get,
                                                      OrderStreamResponse{}, withQuery(query.toJson()));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<DepositWithdrawResponse>> HistoryService::getDeposits(DepositWithdrawQuery query)
{
    auto network = m_network;
    auto pending = network->send<DepositWithdrawResponse>(QStringLiteral("/user/deposits"), MethodTypes::get,
                                                          DepositWithdrawResponse{}, withQuery(query.toJson()));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<DepositWithdrawResponse>> HistoryService::getWithdraws(DepositWithdrawQuery query)
{
    auto network = m_network;
    auto pending = network->send<DepositWithdrawResponse>(QStringLiteral("/user/withdrawals"), MethodTypes::get,
                                                          DepositWithdrawResponse{}, withQuery(query.toJson()));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<DepositWithdrawData>> HistoryService::cancelWithdrawal(qint64 id)
{
    SendOptions options;
    options.queryParameters = {{QStringLiteral("id"), QString::number(id)}};
    auto network = m_network;
    auto pending = network->send<DepositWithdrawData>(QStringLiteral("/user/withdrawal"), MethodTypes::delete_,
                                                      DepositWithdrawData{}, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<DepositWithdrawResponse>> HistoryService::searchTransaction(DepositWithdrawQuery query)
{
    auto network = m_network;
    auto pending = network->send<DepositWithdrawResponse>(QStringLiteral("/user/check-transaction"), MethodTypes::get,
                                                          DepositWithdrawResponse{}, withQuery(query.toJson()));
    co_return co_await std::move(pending);
}

} // namespace mirvex
