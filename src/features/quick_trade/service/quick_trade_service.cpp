/*
 * Turns a quote or chart request into a single GET on the network manager, with options built anew
 * for each call, and passes the manager's response on unchanged. Quotes follow the sign-in state
 * at the time of the call; charts go out without authorisation.
 */
#include "features/quick_trade/service/quick_trade_service.h"

#include "core/managers/network/i_network_manager.h"

namespace mirvex {

QuickTradeService::QuickTradeService(std::shared_ptr<INetworkManager> network, std::function<bool()> isLoggedIn)
    : m_network(std::move(network)), m_isLoggedIn(std::move(isLoggedIn))
{}

QCoro::Task<ResponseModel<QuickTradeResponse>> QuickTradeService::quickTrade(CancelTokenPtr cancelToken,
                                                                             QuickTradeQuery query)
{
    SendOptions options;
    // The exchange's query names, in the order it documents them.
    options.queryParameters.append({QString::fromLatin1("receiving_currency"), query.receivingCurrency});
    // Whichever amounts are set are sent, so setting exactly one of them is up to the caller.
    if (query.spendingAmount)
        options.queryParameters.append({QString::fromLatin1("spending_amount"), *query.spendingAmount});
    options.queryParameters.append({QString::fromLatin1("spending_currency"), query.spendingCurrency});
    if (query.receivingAmount)
        options.queryParameters.append({QString::fromLatin1("receiving_amount"), *query.receivingAmount});
    options.cancelToken = std::move(cancelToken);
    // An empty function counts as signed out.
    options.requireAuth = m_isLoggedIn && m_isLoggedIn();
    // The form shows a failed quote's text itself.
    options.showErrorDialog = false;
    // The local copy keeps the network manager alive in the coroutine frame until the response
    // arrives, even if the service is destroyed meanwhile.
    auto network = m_network;
    auto pending = network->send<QuickTradeResponse>(QStringLiteral("/quick-trade"), MethodTypes::get,
                                                     QuickTradeResponse{}, std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<QuickTradeChartResponse>> QuickTradeService::getQuickTradeChart(QStringList coins,
                                                                                          std::optional<QString> quote)
{
    SendOptions options;
    // The codes btc and eth go out as btc,eth in one parameter.
    options.queryParameters.append({QStringLiteral("assets"), coins.join(QLatin1Char(','))});
    if (quote)
        options.queryParameters.append({QStringLiteral("quote"), *quote});
    options.requireAuth = false;
    auto network = m_network;
    auto pending = network->send<QuickTradeChartResponse>(QStringLiteral("/minicharts"), MethodTypes::get,
                                                          QuickTradeChartResponse{}, std::move(options));
    co_return co_await std::move(pending);
}

} // namespace mirvex
