/*
 * Registers the trading services and feeds the pro-trade view model from the home view models. The
 * provider entry builds the view model and names updateProTradeFromHome as its update function,
 * which passes on balances, tier, depth and pair. Between such updates the tickerUpdated signal
 * takes a shorter path through followPairTicker, which touches the pair and its ticker alone.
 */
#include "features/pro_trade/pro_trade_registration.h"

#include "core/managers/di/di.h"
#include "core/managers/network/i_network_manager.h"
#include "core/providers/i_price_cache_state.h"
#include "core/providers/provider_proxy.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/model/trading_record_adapters.h"
#include "features/pro_trade/service/pro_trade_service.h"
#include "features/pro_trade/view/dialogs/order_dialogs.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"
#include "features/pro_trade/view_model/store_trading_state.h"

#include <QPointer>

namespace mirvex {

namespace {

// The home's bottom bar waits for the first answer of the shared price cache.
class PriceCacheState : public IPriceCacheState
{
public:
    [[nodiscard]] bool everFetched() const override
    {
        // The answer depends on whether a last fetch is recorded, not on how old it is.
        return ProTradeViewModel::priceCache().lastPricesFetch().has_value();
    }
};

} // namespace

void followPairTicker(const HomeViewModel& home, ProTradeViewModel& proTrade, const QString& pair)
{
    const ConstantPair selected = home.findPairFromId(home.selectedPairId());
    // A push for another pair ends here, before the catalogue is searched. Case is ignored, so
    // "btc-usdt" matches "BTC-USDT".
    if (!selected.id || !selected.code || selected.code->compare(pair, Qt::CaseInsensitive) != 0)
        return;
    const qsizetype ticker = home.catalogue().tickerIndex(*selected.code);
    // A negative index means the catalogue has no such ticker, and at() must not be called with
    // it.
    if (ticker >= 0)
        proTrade.setPairs(selected, home.catalogue().tickers().at(ticker));
}

void updateProTradeFromHome(const HomeViewModel& home, const HomeStreamViewModel& stream, ProTradeViewModel& proTrade)
{
    const auto& wallet = stream.walletState();
    // Without a wallet state an empty list goes in, so balances set earlier do not linger.
    proTrade.updateWalletData(wallet ? wallet->data() : QList<WalletData>{});
    proTrade.updateTier(home.selectedTier());
    // The user's order-book depth; none (10 levels) without a setting or with a depth below 1.
    const std::optional<GetUserResponse>& user = home.account().user();
    std::optional<int> depth;
    // The tests run left to right, each one guarding the dereference in the next.
    if (user && user->settings && user->settings->interfaceSettings &&
        user->settings->interfaceSettings->orderBookLevels && *user->settings->interfaceSettings->orderBookLevels > 0)
        depth = static_cast<int>(*user->settings->interfaceSettings->orderBookLevels);
    // None is passed on as well, so a depth from an earlier user is replaced.
    proTrade.setOrderbookDepth(depth);
    const ConstantPair pair = home.findPairFromId(home.selectedPairId());
    if (!pair.id || !pair.code)
        return;
    const qsizetype ticker = home.catalogue().tickerIndex(*pair.code);
    // Pair and ticker go in together; when either is not found, the view model keeps the ones it
    // has.
    if (ticker >= 0)
        proTrade.setPairs(pair, home.catalogue().tickers().at(ticker));
}

void registerProTradeFeature(ServiceLocator& locator)
{
    provideTradingStoreAdapters();
    locator.registerLazySingleton<IPriceCacheState>([] { return std::make_shared<PriceCacheState>(); });
    // The network manager is looked up inside the factory, so it need not be registered before
    // this call.
    locator.registerLazySingleton<IProTradeService>(
        [] { return std::make_shared<ProTradeService>(DI::getI<INetworkManager>()); });
    locator.registerLazySingleton<IOrderEntryDialogs>([] { return std::make_shared<OrderEntryDialogs>(); });

    ProviderList& list = ProviderList::instance();
    // Both home view models must be declared before this runs, or the entry is skipped. The first
    // test keeps a repeated call from declaring it twice.
    if (!list.isDeclared<ProTradeViewModel>() && list.isDeclared<HomeViewModel>() &&
        list.isDeclared<HomeStreamViewModel>())
        declareProxy<ProTradeViewModel, HomeViewModel, HomeStreamViewModel>(
            list,
            [](HomeViewModel& home, HomeStreamViewModel&) {
                // The same store serves the trading state and the sign-out connection below.
                const auto account = DI::getI<AccountStore>();
                ProTradeViewModel::Dependencies deps;
                deps.state = std::make_shared<StoreTradingState>(DI::getI<CatalogueStore>(), account);
                deps.quickTrade = DI::safeGetI<IQuickTradeHook>();
                auto* vm = new ProTradeViewModel(home.selectedTier(), std::move(deps));
                // A sign-out also resets the order form and the book of the last account.
                QObject::connect(account.get(), &AccountStore::accountCleared, vm, &ProTradeViewModel::setDefault);
                // A pushed trade moves one ticker: the page follows it only for its own pair.
                QObject::connect(&home, &HomeViewModel::tickerUpdated, vm,
                                 [home = QPointer<HomeViewModel>(&home), vm](const QString& pair) {
                                     // The QPointer turns null when the home view model is
                                     // destroyed. The raw vm is fine to capture because it is the
                                     // connection's context object: its destruction ends the
                                     // connection.
                                     if (home)
                                         followPairTicker(*home, *vm, pair);
                                 });
                return vm;
            },
            &updateProTradeFromHome);
}

} // namespace mirvex
