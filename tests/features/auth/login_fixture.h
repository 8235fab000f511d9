/*
 * Gives sign-in tests a complete app around a simulated exchange: the real network manager and
 * auth service talk to it, while log, navigation, connectivity and dialogs are fakes.
 * `startExchange()` has to succeed first, since it gives the environment the address to call. Then
 * `setUpLogin()` and `tearDownLogin()` go around each test. Boxes, service locator, view model
 * list and kits are shared by the whole process, so both methods reset them to keep one test from
 * seeing another's state.
 */
#pragma once

#include "core/navigation/fake_dialog_builder.h"
#include "core/network/async_result.h"
#include "core/network/fakes.h"
#include "core/network/key_stores.h"

#include "core/managers/auth/auth_interceptor.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "features/auth/service/auth_service.h"
#include "features/auth/view_model/login_view_model.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"
#include "memory_settings.h"
#include "sim_exchange.h"
#include "test_base.h"

#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/network/network_manager.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/box_store.h"

#include <QTest>

namespace mirvex::test {

// The sign-in against the simulated exchange: the HTTP layer, the registry's fakes, the fake dialog builder,
// and the app-wide view models.
class LoginFixture : public TestBase
{
    Q_OBJECT
protected:
    bool startExchange()
    {
        // The address is read only after a successful start and goes into the environment as its
        // production base.
        if (!m_sim.start())
            return false;
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\nPROD_BASE=") + m_sim.prodBase() +
                                     QLatin1Char('\n'));
        return true;
    }

    void setUpLogin()
    {
        m_sim.reset();
        // Boxes left open by an earlier test are closed before the store is pointed at this test's
        // directory.
        BoxStore::instance().closeAll();
        BoxStore::instance().init(storeDir());
        AuthLocalManager::resetInstance(std::make_shared<FixedKeyStore>());
        DI::locator().reset();
        // Lets a test replace a registered service later, as the back link test does with the
        // navigation manager.
        DI::locator().allowReassignment(true);
        m_log = std::make_shared<FakeLog>();
        m_connectivity = std::make_shared<FakeConnectivity>();
        m_navigation = std::make_shared<FakeNavigation>();
        // Navigation starts with the root page, so tests expect "/" as the first entry of the
        // stack.
        m_navigation->stack = QStringList{QStringLiteral("/")};
        DI::locator().registerInstance<ILogManager>(m_log);
        DI::locator().registerInstance<INavigationManager>(m_navigation);
        m_network = std::make_shared<NetworkManager>(m_log, m_connectivity);
        m_dialogs = std::make_shared<FakeDialogBuilder>();
        DI::locator().registerInstance<IDialogBuilder>(m_dialogs);
        DI::locator().registerInstance<IAuthService>(std::make_shared<AuthService>(m_network));
        ProviderList::instance().clear();
        m_account = std::make_shared<AccountStore>();
        m_catalogue = std::make_shared<CatalogueStore>();
        // Both factories capture the same two stores, so what the login model writes is what the
        // home model reads.
        ProviderList::instance().declare<HomeViewModel>(
            [a = m_account, c = m_catalogue] { return new HomeViewModel(a, c); });
        ProviderList::instance().declare<LoginViewModel>(
            [a = m_account, c = m_catalogue] { return new LoginViewModel(a, c); });
        ThemeProvider::resetKits();
        // Comes last, because asking for the view model builds it, and the services, stores and
        // factories must be in place by then.
        vm()->initView();
    }

    void tearDownLogin()
    {
        // The pointer is empty if the setup stopped early. Dialogs are closed while the view
        // models still exist.
        if (m_dialogs)
            m_dialogs->closeAll();
        ProviderList::instance().clear();
        // Objects released with `deleteLater()` wait for the event loop, which may not run again
        // before the next test. Delivering the events here destroys them while the services are
        // still registered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_dialogs.reset();
        ThemeProvider::resetKits();
        m_network.reset();
        AuthLocalManager::resetInstance();
        BoxStore::instance().closeAll();
        DI::locator().reset();
    }

    static LoginViewModel* vm() { return ProviderList::instance().get<LoginViewModel>(); }
    static HomeViewModel* home() { return ProviderList::instance().get<HomeViewModel>(); }

    // The kit's feature switches as the process-wide kit.
    void useKitFeatures(const char* featuresJson)
    {
        // Only the `features` part of the kit is given, as JSON text. The provider stays in a
        // member so that it outlives the call, and the kit is dropped again by `resetKits()` at
        // teardown.
        auto memory = std::make_shared<MemorySettings>();
        m_themeProvider = std::make_unique<ThemeProvider>(memory);
        json::object kit{{"features", json::parse(featuresJson)}};
        MIRVEX_AWAIT(t, m_themeProvider->setTheme(KitsResponse::fromJson(kit)));
    }

    SimExchange m_sim;
    std::shared_ptr<FakeLog> m_log;
    std::shared_ptr<FakeConnectivity> m_connectivity;
    std::shared_ptr<FakeNavigation> m_navigation;
    std::shared_ptr<NetworkManager> m_network;
    std::shared_ptr<FakeDialogBuilder> m_dialogs;
    std::unique_ptr<ThemeProvider> m_themeProvider;
    std::shared_ptr<AccountStore> m_account;
    std::shared_ptr<CatalogueStore> m_catalogue;
};

} // namespace mirvex::test
