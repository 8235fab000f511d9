#include "features/pro_trade/pro_trade_registration.h"

#include "core/managers/di/di.h"
#include "core/managers/network/i_network_manager.h"
#include "core/providers/provider_list.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/model/trading_record_adapters.h"
#include "features/pro_trade/service/pro_trade_service.h"
#include "features/pro_trade/view_model/pro_trade_feed.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

namespace mirvex {

void registerProTradeFeature(ServiceLocator& locator)
{
    provideTradingStoreAdapters();
    locator.registerLazySingleton<IProTradeService>(
        [] { return std::make_shared<ProTradeService>(DI::getI<INetworkManager>()); });
    ProviderList& list = ProviderList::instance();
    if (!list.isDeclared<ProTradeViewModel>())
        list.declare<ProTradeViewModel>([] {
            ProviderList& providers = ProviderList::instance();
            HomeViewModel* home = providers.get<HomeViewModel>();
            HomeStreamViewModel* stream = providers.get<HomeStreamViewModel>();
            const auto catalogue = DI::getI<CatalogueStore>();
            const auto account = DI::getI<AccountStore>();
            ProTradeViewModel::Dependencies deps;
            deps.state = std::make_shared<StoreTradingState>(catalogue, account);
            auto* vm = new ProTradeViewModel(home ? home->selectedTier() : Tier{}, std::move(deps));
            new ProTradeFeed(vm, home, stream, catalogue, account);
            return vm;
        });
}

} // namespace mirvex
