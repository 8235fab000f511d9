/*
 * Sets up the security feature as a signed-in client of a simulated exchange, with fakes for the
 * log, navigation, connectivity, session end and account. A derived class starts the exchange once
 * with startExchange(), then calls setUpSecurity() and tearDownSecurity() around each test.
 * Requests travel through a real NetworkManager to the exchange, whose side can be read with
 * exchangeState(), while the log lines collect in the fake log for logText(). The exchange
 * outlives the single tests; registry, boxes, token and kit do not.
 */
#pragma once

#include "core/network/async_result.h"
#include "core/network/fakes.h"
#include "core/network/key_stores.h"
#include "core/widgets/dialog/dialog_fixture.h"

#include "core/managers/auth/token_response.h"
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/network/network_manager.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/box_store.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "features/auth/view_model/login_session_links.h"
#include "features/security/security_registration.h"
#include "features/security/service/i_account_info.h"
#include "features/security/view_model/two_fa_view_model.h"
#include "sim_exchange.h"
#include "test_base.h"

#include <QTest>

namespace mirvex::test {

// The signed-in user's record as the security dialogs see it.
class FakeAccount : public IAccountInfo
{
public:
    // Reads the public mail and otp members, so a test can change either directly, and
    // setOtpEnabled() shows up in otp at once.
    [[nodiscard]] QString email() const override { return mail; }
    [[nodiscard]] bool otpEnabled() const override { return otp; }
    void setOtpEnabled(bool enabled) override { otp = enabled; }
    QString mail = QStringLiteral("demo@mirvex.example");
    bool otp = false;
};

// The security feature against the simulated exchange, signed in, with the kit's api_name applied.
class SecurityFixture : public TestBase
{
    Q_OBJECT
protected:
    // Must succeed before setUpSecurity(), which asks the exchange for its base address.
    bool startExchange() { return m_sim.start(); }

    void setUpSecurity(const char* apiName = "Mirvex Pro")
    {
        // The environment text is built at run time because the address belongs to the running
        // exchange. It is loaded before the network manager is made.
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\nPROD_BASE=") + m_sim.prodBase() +
                                     QLatin1Char('\n'));
        // The general reset is followed by one for the security state, so codes and keys made by
        // an earlier test are gone.
        m_sim.reset();
        (void)m_sim.request("POST", QStringLiteral("/__control/security"), R"({"reset":true})");
        BoxStore::instance().closeAll();
        BoxStore::instance().init(storeDir());
        AuthLocalManager::resetInstance(std::make_shared<FixedKeyStore>());
        DI::locator().reset();
        DI::locator().allowReassignment(true);
        log = std::make_shared<FakeLog>();
        account = std::make_shared<FakeAccount>();
        auto navigation = std::make_shared<FakeNavigation>();
        navigation->stack = QStringList{QStringLiteral("/")};
        DI::locator().registerInstance<ILogManager>(log);
        DI::locator().registerInstance<INavigationManager>(navigation);
        DI::locator().registerInstance<ISessionEndHandler>(std::make_shared<FakeSession>());
        DI::locator().registerInstance<IAccountInfo>(account);
        network = std::make_shared<NetworkManager>(log, std::make_shared<FakeConnectivity>());
        DI::locator().registerInstance<INetworkManager>(network);
        DI::locator().registerInstance<IOtpOwnerResolver>(std::make_shared<LoginOtpOwnerResolver>());
        ProviderList::instance().clear();
        // Comes after the registrations above, which include the fake account, and after the
        // provider list is emptied, so what it declares stays.
        registerSecurityFeature(DI::locator());
        MIRVEX_AWAIT(opened, AuthLocalManager::instance().initStorage());
        // Stores a token in the freshly opened box: this is what makes the client signed in.
        // Opening the box has to come first.
        MIRVEX_AWAIT(signedIn, AuthLocalManager::instance().addOrUpdate(
                                   AuthStorageKeys::tokenRes, TokenResponse{QStringLiteral("t-sec"), {}, {}, {}}));
        m_apiName = QString::fromUtf8(apiName);
        applyKit();
    }

    // The kit with the api_name (a dialog window's theme puts the built-in kit in place: apply it after that).
    void applyKit()
    {
        // Makes new settings and a new provider on each call, so it can be repeated. The name is
        // read from m_apiName, which setUpSecurity() fills before calling this.
        m_kitSettings = std::make_shared<MemorySettings>();
        m_kitProvider = std::make_unique<ThemeProvider>(m_kitSettings);
        json::object kit{{"api_name", m_apiName.toStdString()}};
        MIRVEX_AWAIT(applied, m_kitProvider->setTheme(KitsResponse::fromJson(kit)));
    }

    // View models go first and their queued deletions are run, then the kit and the network, and
    // at the end the storage and the registry they were built on.
    void tearDownSecurity()
    {
        ProviderList::instance().clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ThemeProvider::resetKits();
        m_kitProvider.reset();
        // Drops this object's share; the registry holds another one until it is reset below.
        network.reset();
        AuthLocalManager::resetInstance();
        BoxStore::instance().closeAll();
        DI::locator().reset();
    }

    // The exchange's side of the security state.
    json::object exchangeState()
    {
        return json::parse(m_sim.request("GET", QStringLiteral("/__control/security")).toStdString()).as_object();
    }
    // Every log line so far, for secrets that must not be there.
    [[nodiscard]] QString logText() const { return log->lines.join(QLatin1Char('\n')); }

    static TwoFAViewModel* twoFa() { return ProviderList::instance().get<TwoFAViewModel>(); }

    SimExchange m_sim;
    std::shared_ptr<FakeLog> log;
    std::shared_ptr<FakeAccount> account;
    std::shared_ptr<NetworkManager> network;
    std::shared_ptr<MemorySettings> m_kitSettings;
    std::unique_ptr<ThemeProvider> m_kitProvider;
    QString m_apiName;
};

} // namespace mirvex::test
