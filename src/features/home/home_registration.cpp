/*
 * Wires the home feature into the service locator, the provider list and the route table. The
 * registrations hand over factory lambdas, which fetch their own dependencies through DI when they
 * run. INetworkManager therefore has to be available by the time the home service is built, and
 * both stores by the time the view model is.
 */
#include "features/home/home_registration.h"

#include "core/managers/di/di.h"
#include "core/managers/navigation/route_table.h"
#include "core/managers/network/i_network_manager.h"
#include "core/providers/provider_list.h"
#include "core/widgets/dialog/i_sign_out_action.h"

#include "features/home/model/record_adapters.h"
#include "features/home/service/home_service.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view/help_dialog.h"
#include "features/home/view_model/home_view_model.h"
#include <QPointer>

namespace mirvex {

namespace {

// The exit confirmation's sign-out: the home view model's.
class HomeSignOutAction : public ISignOutAction
{
public:
    QCoro::Task<> signout() override
    {
        QPointer<HomeViewModel> home = ProviderList::instance().get<HomeViewModel>();
        // With no home view model, the task completes without a sign-out.
        if (!home)
            co_return;
        // Holding the task in a local keeps it in this coroutine's frame until the await has
        // finished.
        auto pending = home->signout();
        co_await std::move(pending);
    }
};

} // namespace

void registerHomeRoutes()
{
    RouteTable::add({QStringLiteral("/"),
                     QStringLiteral("HomeScreenLoader"),
                     RouteTable::moduleUrl(QStringLiteral("Home/view/HomeScreenLoader.qml")),
                     true,
                     {}});
}

void registerHomeFeature(ServiceLocator& locator)
{
    // Called ahead of the store registrations, so no store factory registered here can run before
    // it.
    provideHomeStoreAdapters();
    locator.registerLazySingleton<AccountStore>([] { return std::make_shared<AccountStore>(); });
    locator.registerLazySingleton<CatalogueStore>([] { return std::make_shared<CatalogueStore>(); });
    locator.registerLazySingleton<IHomeService>(
        [] { return std::make_shared<HomeService>(DI::getI<INetworkManager>()); });
    locator.registerLazySingleton<ISignOutAction>([] { return std::make_shared<HomeSignOutAction>(); });
    locator.registerLazySingleton<IHelpDialog>([] { return std::make_shared<HelpDialog>(); });
    ProviderList& list = ProviderList::instance();
    list.declare<HomeViewModel>([] { return new HomeViewModel(DI::getI<AccountStore>(), DI::getI<CatalogueStore>()); });
    registerHomeRoutes();
}

} // namespace mirvex
