#include "features/summary/summary_registration.h"

#include "core/managers/di/di.h"
#include "core/managers/network/i_network_manager.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "features/history/fees_limits/fees_limits_card.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/service/i_pro_trade_service.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"
#include "features/summary/service/summary_service.h"
#include "features/summary/view_model/summary_navigation.h"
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
        if (ProviderList::instance().isDeclared<HomeViewModel>()) {
            if (HomeViewModel* home = ProviderList::instance().get<HomeViewModel>()) {
                QObject::connect(home, &HomeViewModel::coinInfoRequested, vm,
                                 [home, vm](const QString& code) { SummaryNavigation::selectCoin(*home, *vm, code); });
                // Every caller of the fees link lands on the fees and limits page, on a phone on the tab asked for.
                QObject::connect(home, &HomeViewModel::feesLimitsRequested, vm, [vm](int tab) {
                    if (tab >= 0)
                        FeesLimitsCard::setOpeningTab(tab);
                    vm->setSummaryScreenType(SummaryScreenTypes::FeesLimits);
                });
                // A full reload fetches the day's charts beside the initial data; each home screen asks for the
                // week's 4-hour candles again.
                QObject::connect(home, &HomeViewModel::fullReloadStarted, vm, [vm] { (void)vm->getCharts(); });
                QObject::connect(home, &HomeViewModel::homeScreenStarted, vm, [vm] {
                    (void)vm->getCharts(std::chrono::seconds(604800), false, QStringLiteral("4h"));
                });
                // After every finished load the level card's tier is the account's tier again.
                auto loaded = std::make_shared<bool>(home->isDataLoaded());
                QObject::connect(home, &HomeViewModel::changed, vm, [home, vm, loaded] {
                    const bool now = home->isDataLoaded();
                    if (now && !*loaded)
                        vm->setTier(home->selectedTier());
                    *loaded = now;
                });
            }
        }
        return vm;
    });
}

} // namespace mirvex
