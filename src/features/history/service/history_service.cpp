/*
 * Sends the history requests to the server. The list methods turn their query into a JSON object
 * and pass it to one helper, which sends it as the parameters of a GET; cancelling a withdrawal is
 * a DELETE built by hand. Which keys are sent is decided by the query structs, not here.
 */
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

// The network is held by the request so that it outlives the service while the answer is awaited.
template <class T>
QCoro::Task<ResponseModel<T>> getWithQuery(std::shared_ptr<INetworkManager> network, QString path, json::object query)
{
    // Path and query are taken by value, so they live in the coroutine's frame across the await.
    auto pending = network->send<T>(path, MethodTypes::get, T{}, withQuery(query));
    co_return co_await std::move(pending);
}

} // namespace

HistoryService::HistoryService(std::shared_ptr<INetworkManager> network) : m_network(std::move(network)) {}

QCoro::Task<ResponseModel<UserTradeResponse>> HistoryService::getTrades(GetTradesQuery query)
{
    // Not a coroutine itself: the query becomes JSON at once, and the returned task holds its own
    // network pointer and needs nothing of this object. The other list methods work the same way.
    return getWithQuery<UserTradeResponse>(m_network, QStringLiteral("/user/trades"), query.toJson());
}

QCoro::Task<ResponseModel<OrderStreamResponse>> HistoryService::getOrders(GetTradesQuery query)
{
    return getWithQuery<OrderStreamResponse>(m_network, QStringLiteral("/orders"), query.toJson());
}

QCoro::Task<ResponseModel<DepositWithdrawResponse>> HistoryService::getDeposits(DepositWithdrawQuery query)
{
    return getWithQuery<DepositWithdrawResponse>(m_network, QStringLiteral("/user/deposits"), query.toJson());
}

QCoro::Task<ResponseModel<DepositWithdrawResponse>> HistoryService::getWithdraws(DepositWithdrawQuery query)
{
    return getWithQuery<DepositWithdrawResponse>(m_network, QStringLiteral("/user/withdrawals"), query.toJson());
}

QCoro::Task<ResponseModel<DepositWithdrawData>> HistoryService::cancelWithdrawal(qint64 id)
{
    SendOptions options;
    // The id travels in the query and not in a body: 42 is sent as id=42.
    options.queryParameters = {{QStringLiteral("id"), QString::number(id)}};
    // This method is a coroutine and the service may be gone when it resumes, so the local copy
    // keeps the network alive and the member is not used after the await.
    auto network = m_network;
    auto pending = network->send<DepositWithdrawData>(QStringLiteral("/user/withdrawal"), MethodTypes::delete_,
                                                      DepositWithdrawData{}, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<DepositWithdrawResponse>> HistoryService::searchTransaction(DepositWithdrawQuery query)
{
    return getWithQuery<DepositWithdrawResponse>(m_network, QStringLiteral("/user/check-transaction"), query.toJson());
}

} // namespace mirvex
