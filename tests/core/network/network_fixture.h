#pragma once

#include "async_result.h"
#include "fakes.h"
#include "key_stores.h"
#include "sim_exchange.h"
#include "test_base.h"

#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/network/network_manager.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/box_store.h"

#include <QTest>

#include <memory>

namespace mirvex::test {

// The simulated exchange, the environment pointing at it, fakes in the registry and a fresh store per test.
class NetworkFixture : public TestBase
{
    Q_OBJECT
protected Q_SLOTS:
    // The common case: one exchange for the class, an opened store per test. Derived classes that add to these
    // call them first (last for cleanup()).
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(startExchange());
    }
    void init()
    {
        TestBase::init();
        setUpTest();
        MIRVEX_AWAIT(r, AuthLocalManager::instance().initStorage());
    }
    void cleanup()
    {
        tearDownTest();
        TestBase::cleanup();
    }

protected:
    bool startExchange()
    {
        if (!m_sim.start())
            return false;
        Env::instance().loadFromText(QStringLiteral("PROD_BASE=") + m_sim.prodBase() + QLatin1Char('\n'));
        return true;
    }

    // Call from init() after TestBase::init().
    void setUpTest(std::shared_ptr<ISecretKeyStore> keyStore = std::make_shared<FixedKeyStore>())
    {
        m_sim.reset();
        BoxStore::instance().closeAll();
        BoxStore::instance().init(storeDir());
        AuthLocalManager::resetInstance(std::move(keyStore));
        DI::locator().reset();
        DI::locator().allowReassignment(true);
        m_log = std::make_shared<FakeLog>();
        m_connectivity = std::make_shared<FakeConnectivity>();
        m_navigation = std::make_shared<FakeNavigation>();
        m_navigation->stack = QStringList{QStringLiteral("/")};
        m_session = std::make_shared<FakeSession>();
        DI::locator().registerInstance<ILogManager>(m_log);
        DI::locator().registerInstance<IConnectivityManager>(m_connectivity);
        DI::locator().registerInstance<INavigationManager>(m_navigation);
        DI::locator().registerInstance<ISessionEndHandler>(m_session);
        m_network = std::make_unique<NetworkManager>(m_log, m_connectivity);
    }

    void tearDownTest()
    {
        m_network.reset();
        AuthLocalManager::resetInstance();
        BoxStore::instance().closeAll();
        DI::locator().reset();
    }

    SimExchange m_sim;
    std::shared_ptr<FakeLog> m_log;
    std::shared_ptr<FakeConnectivity> m_connectivity;
    std::shared_ptr<FakeNavigation> m_navigation;
    std::shared_ptr<FakeSession> m_session;
    std::unique_ptr<NetworkManager> m_network;
};

} // namespace mirvex::test
