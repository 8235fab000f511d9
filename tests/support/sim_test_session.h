#pragma once

#include "../core/network/fakes.h"
#include "../core/network/key_stores.h"
#include "run_task.h"
#include "sim_exchange.h"

#include "core/managers/auth/token_response.h"
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/network/network_manager.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/box_store.h"

#include <memory>

namespace mirvex::test {

// What every test against the simulated exchange starts from: an empty store with its auth box open, the registry
// holding a fake log and navigation (and a session-end handler unless told not to), and a network manager on a
// fake connectivity. One per test program: `start` once, `begin` before each test, `end` after it.
class SimTestSession
{
public:
    SimExchange sim;
    std::shared_ptr<FakeLog> log;
    std::shared_ptr<FakeConnectivity> connectivity;
    std::shared_ptr<FakeNavigation> navigation;
    std::shared_ptr<NetworkManager> network;

    [[nodiscard]] bool start() { return sim.start(); }

    // `envLines` ("KEY=value\n" each) come before the exchange's address in the environment.
    [[nodiscard]] bool begin(const QString& storeDir, const QString& envLines = {}, bool sessionEnd = true)
    {
        Env::instance().loadFromText(envLines + QStringLiteral("PROD_BASE=") + sim.prodBase() + QLatin1Char('\n'));
        sim.reset();
        BoxStore::instance().closeAll();
        BoxStore::instance().init(storeDir);
        AuthLocalManager::resetInstance(std::make_shared<FixedKeyStore>());
        DI::locator().reset();
        DI::locator().allowReassignment(true);
        log = std::make_shared<FakeLog>();
        connectivity = std::make_shared<FakeConnectivity>();
        navigation = std::make_shared<FakeNavigation>();
        navigation->stack = QStringList{QStringLiteral("/")};
        DI::locator().registerInstance<ILogManager>(log);
        DI::locator().registerInstance<INavigationManager>(navigation);
        DI::locator().registerInstance<IConnectivityManager>(connectivity);
        if (sessionEnd)
            DI::locator().registerInstance<ISessionEndHandler>(std::make_shared<FakeSession>());
        network = std::make_shared<NetworkManager>(log, connectivity);
        return runTask(AuthLocalManager::instance().initStorage());
    }

    // Stores a session token, so requests go out signed in.
    [[nodiscard]] bool storeToken(const QString& token = QStringLiteral("t-1"))
    {
        return runTask(
            AuthLocalManager::instance().addOrUpdate(AuthStorageKeys::tokenRes, TokenResponse{token, {}, {}, {}}));
    }

    void end()
    {
        network.reset();
        navigation.reset();
        AuthLocalManager::resetInstance();
        BoxStore::instance().closeAll();
        DI::locator().reset();
    }
};

} // namespace mirvex::test
