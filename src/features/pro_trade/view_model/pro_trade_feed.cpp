/*
 * Feeds the trading view model from the home side: notices of the home and stream view models run
 * sync, which passes their current state to the target's setters. Nothing is compared here, since
 * those setters drop values equal to what they hold. The stores behind StoreTradingState are read
 * at the moment of the call, so its answers follow the stores without any notice.
 */
#include "features/pro_trade/view_model/pro_trade_feed.h"

#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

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
        // Coins without a code are left out, so the list can be shorter than the catalogue.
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

ProTradeFeed::ProTradeFeed(ProTradeViewModel* target, HomeViewModel* home, HomeStreamViewModel* stream,
                           std::shared_ptr<CatalogueStore> catalogue, const std::shared_ptr<AccountStore>& account)
    : QObject(target), m_target(target), m_home(home), m_stream(stream), m_catalogue(std::move(catalogue))
{
    if (account)
        connect(account.get(), &AccountStore::accountCleared, this, [this] { m_target->setDefault(); });
    if (home)
        connect(home, &HomeViewModel::changed, this, &ProTradeFeed::sync);
    if (stream)
        connect(stream, &HomeStreamViewModel::changed, this, &ProTradeFeed::sync);
    sync();
}

void ProTradeFeed::sync()
{
    // The conditional yields a temporary either way, and the const reference keeps it alive to the
    // end of sync.
    const auto& wallet = m_stream ? m_stream->walletState() : std::optional<WalletResponse>{};
    m_target->updateWalletData(wallet ? wallet->data() : QList<WalletData>{});
    if (!m_home)
        return;
    m_target->updateTier(m_home->selectedTier());
    const ConstantPair pair = m_home->findPairFromId(m_home->selectedPairId());
    if (!pair.id || !pair.code || !m_catalogue)
        return;
    // A negative index means the catalogue has no ticker for the pair; the target then keeps its
    // former pair and ticker together.
    const qsizetype ticker = m_catalogue->tickerIndex(*pair.code);
    if (ticker >= 0)
        m_target->setPairs(pair, m_catalogue->tickers().at(ticker));
}

} // namespace mirvex
