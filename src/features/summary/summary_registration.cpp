#include "features/summary/summary_registration.h"

#include "core/managers/di/di.h"
#include "core/managers/network/i_network_manager.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/pro_trade/service/i_pro_trade_service.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"
#include "features/summary/service/summary_service.h"
#include "features/summary/view_model/summary_view_model.h"

namespace mirvex {

void registerSummaryFeature(ServiceLocator& locator)
{
    provideChartStoreAdapters();
    locator.registerLazySingleton<ISummaryService>(
        [] { return std::make_shared<SummaryService>(DI::getI<INetworkManager>()); });
    ProviderList& list = ProviderList::instance();
    if (list.isDeclared<SummaryViewModel>())
        return;
    list.declare<SummaryViewModel>([] {
        const auto catalogue = DI::safeGetI<CatalogueStore>();
        SummaryViewModel::Dependencies deps;
        deps.prices = [catalogue] { return ProTradeViewModel::cataloguePrices(catalogue); };
        deps.tiers = [catalogue] { return catalogue ? catalogue->tiers() : QList<Tier>{}; };
        auto* vm = new SummaryViewModel(std::move(deps));
        // A sign-out returns the lists to their first rows and forgets the coin of the information pane.
        if (const auto account = DI::safeGetI<AccountStore>())
            QObject::connect(account.get(), &AccountStore::accountCleared, vm, &SummaryViewModel::disposeViewActions);
        return vm;
    });
}

} // namespace mirvex
