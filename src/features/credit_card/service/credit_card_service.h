/*
 * Carries the card purchase calls over a shared network manager and a set of prepared paths, both
 * handed in at construction. Each call is a coroutine that ends in a ResponseModel. Arguments come
 * in by value, so a coroutine owns its copies while it waits, and the two quote calls also take a
 * cancel token.
 */
#pragma once

#include "features/credit_card/service/i_credit_card_service.h"

#include <memory>

namespace mirvex {

class INetworkManager;

// The card plug-in's paths on the exchange's own host ("https://" + PROD_BASE, no "/v2").
struct CreditCardPaths
{
    QString customBaseUrl;
    QString currencies;
    QString marketPair;
    QString quote;
    QString confirmQuote;

    // From PROD_BASE and CREDIT_CARD_PLUGIN (lower-cased); the Banxa edition estimates and transacts.
    [[nodiscard]] static CreditCardPaths fromEnvironment(bool banxa);
};

class CreditCardService : public ICreditCardService
{
public:
    CreditCardService(std::shared_ptr<INetworkManager> network, CreditCardPaths paths);

    QCoro::Task<ResponseModel<GetSimplexCurrencies>> getSimplexCurrencies() override;
    QCoro::Task<ResponseModel<GetMarketPairResponse>> getMarketPair(QString first, QString second) override;
    QCoro::Task<ResponseModel<GetSimplexQuote>> getSimplexQuote(SimplexQuoteRequest request,
                                                                CancelTokenPtr cancelToken) override;
    QCoro::Task<ResponseModel<BanxaQuoteResponse>> estimateBanxa(SimplexQuoteRequest request,
                                                                 CancelTokenPtr cancelToken) override;
    QCoro::Task<ResponseModel<ConfirmQuoteResponse>> confirmQuote(ConfirmQuoteRequest request) override;
    QCoro::Task<ResponseModel<BanxaConfirmResponse>> banxaConfirm(ConfirmQuoteRequest request) override;

    // The reference is into this object, so it must not outlive the service.
    [[nodiscard]] const CreditCardPaths& paths() const { return m_paths; }

private:
    // Shared ownership keeps the manager alive for as long as the service is.
    std::shared_ptr<INetworkManager> m_network;
    CreditCardPaths m_paths;
};

} // namespace mirvex
