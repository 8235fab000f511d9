#include "features/pro_trade/pro_trade_registration.h"

#include "core/managers/di/di.h"
#include "core/managers/network/i_network_manager.h"
#include "core/providers/provider_proxy.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/model/trading_record_adapters.h"
#include "features/pro_trade/service/pro_trade_service.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

#include <algorithm>

namespace mirvex {

void updateProTradeFromHome(const HomeViewModel& home, const HomeStreamViewModel& stream, ProTradeViewModel& proTrade)
{
    const QList<ConstantPair>& pairs = home.pairs();
    const auto pair = std::find_if(pairs.begin(), pairs.end(),
                                   [&home](const ConstantPair& p) { return p.id && *p.id == home.selectedPairId(); });
    const QList<TickerPair>& tickers = home.catalogue().tickers();
    auto ticker = tickers.end();
    if (pair != pairs.end()) {
        const QString code = pair->code.value_or(QString());
        ticker = std::find_if(tickers.begin(), tickers.end(), [&code](const TickerPair& t) {
            return t.pair.value_or(QString()).compare(code, Qt::CaseInsensitive) == 0;
        });
    }
    const auto& wallet = stream.walletState();
    proTrade.updateWalletData(wallet ? wallet->data() : QList<WalletData>{});
    proTrade.updateTier(home.selectedTier());
    if (pair != pairs.end() && ticker != tickers.end())
        proTrade.setPairs(*pair, *ticker);
}

void registerProTradeFeature(ServiceLocator& locator)
{
    provideTradingStoreAdapters();
    locator.registerLazySingleton<IProTradeService>(
        [] { return std::make_shared<ProTradeService>(DI::getI<INetworkManager>()); });

    ProviderList& list = ProviderList::instance();
    if (!list.isDeclared<ProTradeViewModel>() && list.isDeclared<HomeViewModel>() &&
        list.isDeclared<HomeStreamViewModel>())
        declareProxy<ProTradeViewModel, HomeViewModel, HomeStreamViewModel>(
            list,
            [](HomeViewModel& home, HomeStreamViewModel&) {
                return new ProTradeViewModel(home.selectedTier(), ProTradeViewModel::Dependencies{});
            },
            &updateProTradeFromHome);
}

} // namespace mirvex
