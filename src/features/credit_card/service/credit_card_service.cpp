/*
 * Sends the card purchase's requests to the plug-in's endpoints and returns the typed answers. The
 * paths are worked out once from the environment and the edition, then kept with the network
 * manager for the life of the service. Each call builds its options from those paths, adds a query
 * or a body where needed, and awaits the network manager. The edition shapes the paths but not the
 * choice of method, so the caller must pick the quote and confirm methods that fit it.
 */
#include "features/credit_card/service/credit_card_service.h"

#include "core/managers/env/env.h"
#include "core/managers/network/i_network_manager.h"

namespace mirvex {

// With the plug-in setting "Banxa" and banxa true, the quote path is "/plugins/banxa/estimate" and
// the confirm path "/plugins/banxa/transaction"; with false the endings are "/quote" and
// "/partner/data". The setting is lowered for the path only.
CreditCardPaths CreditCardPaths::fromEnvironment(bool banxa)
{
    const Env& env = Env::instance();
    const QString plugin = QStringLiteral("/plugins/") + env.get(QStringLiteral("CREDIT_CARD_PLUGIN")).toLower();
    CreditCardPaths p;
    // PROD_BASE must come without a scheme, since one is put in front here.
    p.customBaseUrl = QStringLiteral("https://") + env.get(QStringLiteral("PROD_BASE"));
    p.currencies = plugin + QStringLiteral("/currencies");
    p.marketPair = plugin + QStringLiteral("/market_pair");
    p.quote = plugin + (banxa ? QStringLiteral("/estimate") : QStringLiteral("/quote"));
    p.confirmQuote = plugin + (banxa ? QStringLiteral("/transaction") : QStringLiteral("/partner/data"));
    return p;
}

CreditCardService::CreditCardService(std::shared_ptr<INetworkManager> network, CreditCardPaths paths)
    : m_network(std::move(network)), m_paths(std::move(paths))
{}

namespace {

// Starting point for the options of all the calls; a request built without it would lack the
// plug-in's base address.
SendOptions cardOptions(const CreditCardPaths& paths)
{
    SendOptions options;
    options.customBaseUrl = paths.customBaseUrl;
    return options;
}

} // namespace

QCoro::Task<ResponseModel<GetSimplexCurrencies>> CreditCardService::getSimplexCurrencies()
{
    // This copy of the shared pointer lives in the coroutine's frame and keeps the network manager
    // alive even if the service is destroyed during the wait. The other calls do the same.
    auto network = m_network;
    auto pending = network->send<GetSimplexCurrencies>(m_paths.currencies, MethodTypes::get, GetSimplexCurrencies{},
                                                       cardOptions(m_paths));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<GetMarketPairResponse>> CreditCardService::getMarketPair(QString first, QString second)
{
    SendOptions options = cardOptions(m_paths);
    // Order matters: "BTC" and "USD" give the pair "btc_usd", and swapped arguments ask for
    // another pair.
    options.queryParameters.append({QStringLiteral("pair"), first.toLower() + QLatin1Char('_') + second.toLower()});
    auto network = m_network;
    auto pending = network->send<GetMarketPairResponse>(m_paths.marketPair, MethodTypes::get, GetMarketPairResponse{},
                                                        std::move(options));
    co_return co_await std::move(pending);
}

// The request and the token are taken by value, so they do not depend on the caller's variables
// once the coroutine suspends.
QCoro::Task<ResponseModel<GetSimplexQuote>> CreditCardService::getSimplexQuote(SimplexQuoteRequest request,
                                                                               CancelTokenPtr cancelToken)
{
    SendOptions options = cardOptions(m_paths);
    options.body = request.toJson();
    options.cancelToken = std::move(cancelToken);
    options.retry = true; // a price quote, nothing booked
    auto network = m_network;
    auto pending =
        network->send<GetSimplexQuote>(m_paths.quote, MethodTypes::post, GetSimplexQuote{}, std::move(options));
    co_return co_await std::move(pending);
}

// Uses the same m_paths.quote as getSimplexQuote; only the expected answer differs, so it fits
// paths built with banxa true.
QCoro::Task<ResponseModel<BanxaQuoteResponse>> CreditCardService::estimateBanxa(SimplexQuoteRequest request,
                                                                                CancelTokenPtr cancelToken)
{
    SendOptions options = cardOptions(m_paths);
    options.body = request.toJson();
    options.cancelToken = std::move(cancelToken);
    options.retry = true; // a price quote, nothing booked
    auto network = m_network;
    auto pending =
        network->send<BanxaQuoteResponse>(m_paths.quote, MethodTypes::post, BanxaQuoteResponse{}, std::move(options));
    co_return co_await std::move(pending);
}

// Unlike the quotes, this call does not turn on retry, as their reason that nothing is booked does
// not hold for a confirmation. It takes no cancel token either.
QCoro::Task<ResponseModel<ConfirmQuoteResponse>> CreditCardService::confirmQuote(ConfirmQuoteRequest request)
{
    SendOptions options = cardOptions(m_paths);
    options.body = request.toJson();
    auto network = m_network;
    auto pending = network->send<ConfirmQuoteResponse>(m_paths.confirmQuote, MethodTypes::post, ConfirmQuoteResponse{},
                                                       std::move(options));
    co_return co_await std::move(pending);
}

QCoro::Task<ResponseModel<BanxaConfirmResponse>> CreditCardService::banxaConfirm(ConfirmQuoteRequest request)
{
    SendOptions options = cardOptions(m_paths);
    // The request's own banxa flag picks the id key, so it must be true here to match both the
    // path and the answer type.
    options.body = request.toJson();
    auto network = m_network;
    auto pending = network->send<BanxaConfirmResponse>(m_paths.confirmQuote, MethodTypes::post, BanxaConfirmResponse{},
                                                       std::move(options));
    co_return co_await std::move(pending);
}

} // namespace mirvex
