/*
 * Answers trading's questions straight from the two stores and keeps no copy, so each call
 * reflects what they hold at that moment. Either store may be null, which reads as an empty list
 * or as no settings.
 */
#include "features/pro_trade/view_model/store_trading_state.h"

#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"

namespace mirvex {

StoreTradingState::StoreTradingState(std::shared_ptr<CatalogueStore> catalogue, std::shared_ptr<AccountStore> account)
    : m_catalogue(std::move(catalogue)), m_account(std::move(account))
{}

QStringList StoreTradingState::coinCodes() const
{
    QStringList codes;
    if (!m_catalogue)
        return codes;
    codes.reserve(m_catalogue->coins().size());
    for (const ConstantCoin& coin : m_catalogue->coins()) {
        // A coin without a code is skipped, so the list can be shorter than the catalogue.
        if (coin.code)
            codes.append(*coin.code);
    }
    return codes;
}

QList<TickerPair> StoreTradingState::tickers() const
{
    return m_catalogue ? m_catalogue->tickers() : QList<TickerPair>{};
}

std::optional<Settings> StoreTradingState::userSettings() const
{
    if (!m_account || !m_account->user())
        return std::nullopt;
    return m_account->user()->settings;
}

} // namespace mirvex
