/*
 * Wires the history feature into the service locator and the provider list. The service, the file
 * writer and the save dialog are lazy singletons, and the view model is declared with a factory.
 * The callbacks given to the view model look up the stores at each call, while the factory ties it
 * to account resets and to the home page's tab requests once, at creation.
 */
#include "features/history/history_registration.h"

#include "core/managers/di/di.h"
#include "core/managers/localisation/translations.h"
#include "core/managers/network/i_network_manager.h"
#include "core/providers/provider_list.h"
#include "features/history/helpers/history_export_ports.h"
#include "features/history/helpers/qml_save_file_dialog.h"
#include "features/history/service/history_service.h"
#include "features/history/view_model/history_view_model.h"
#include "features/home/store/account_reset.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"

namespace mirvex {

void registerHistoryFeature(ServiceLocator& locator)
{
    locator.registerLazySingleton<IHistoryService>(
        [] { return std::make_shared<HistoryService>(DI::getI<INetworkManager>()); });
    // An implementation registered earlier is kept, so a platform or a test can put its own in
    // first; the save dialog below follows the same rule.
    if (!locator.isRegistered<IHistoryFileWriter>())
        locator.registerLazySingleton<IHistoryFileWriter>([] { return std::make_shared<SaveFileWriter>(); });
    if (!locator.isRegistered<ISaveFileDialog>())
        locator.registerLazySingleton<ISaveFileDialog>([] { return std::make_shared<QmlSaveFileDialog>(); });

    ProviderList& list = ProviderList::instance();
    // The provider list is a shared instance, so a repeated registration must not declare the view
    // model again.
    if (!list.isDeclared<HistoryViewModel>()) {
        list.declare<HistoryViewModel>([] {
            HistoryViewModel::Dependencies deps;
            deps.now = [] { return QDateTime::currentDateTime(); };
            deps.coins = [] {
                const auto catalogue = DI::safeGetI<CatalogueStore>();
                return catalogue ? catalogue->coins() : QList<ConstantCoin>{};
            };
            deps.translate = [](const QString& key) { return Translations::instance()->tr(key); };
            // Without an account store the user counts as signed out.
            deps.signedIn = [] {
                const auto account = DI::safeGetI<AccountStore>();
                return account && account->isLoggedIn();
            };
            // The account store is looked up once here, so it has to be registered before the view
            // model is first created for the reset to be tied.
            auto* vm = new HistoryViewModel(std::move(deps));
            // Like the other account view models, it forgets the account at a sign-out or a change of user.
            if (const auto account = DI::safeGetI<AccountStore>())
                resetWithAccount(*account, vm, [vm] { vm->resetAccount(); });
            // Links elsewhere (the wallet's history links, a deposit's history) open the page on their tab.
            if (ProviderList::instance().isDeclared<HomeViewModel>()) {
                if (HomeViewModel* home = ProviderList::instance().get<HomeViewModel>())
                    QObject::connect(home, &HomeViewModel::historyTabRequested, vm,
                                     [vm](int tab) { vm->openOnTab(tab); });
            }
            return vm;
        });
    }
}

} // namespace mirvex
