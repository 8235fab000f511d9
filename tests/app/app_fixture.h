#pragma once

#include "core/network/fakes.h"
#include "core/network/network_fixture.h"
#include "test_registry.h"

#include "app/app_init.h"
#include "core/base/base_view_model.h"
#include "core/base/clock.h"
#include "core/managers/auth/token_response.h"
#include "core/managers/navigation/navigation_manager.h"
#include "core/managers/storage/settings_local_manager.h"
#include "core/providers/provider_list.h"
#include "core/providers/providers.h"
#include "product/init/startup_steps.h"

#include <QSignalSpy>

#include <stdexcept>

namespace mirvex::test {

// Start-up steps that count their runs and can fail on demand.
class FakeStartupSteps : public IStartupSteps
{
public:
    QCoro::Task<> openAuthStorage() override
    {
        ++authRuns;
        if (failAuth)
            throw std::runtime_error("The authentication box could not be opened");
        co_await AuthLocalManager::instance().initStorage();
    }
    QCoro::Task<> fetchKits(ThemeProvider*, LanguageProvider*) override
    {
        ++kitRuns;
        co_return;
    }
    QCoro::Task<> initialUnauthorizedData() override
    {
        ++dataRuns;
        if (failDataTimes > 0) {
            --failDataTimes;
            throw std::runtime_error("catalogue failed");
        }
        co_return;
    }

    int authRuns = 0;
    int kitRuns = 0;
    int dataRuns = 0;
    bool failAuth = false;
    int failDataTimes = 0;
};

// A connectivity monitor the test switches: nothing is published until the first switch.
class SwitchConnectivity : public IConnectivityManager
{
public:
    QCoro::Task<bool> hasConnection() override { co_return online; }
    QCoro::Task<QList<ConnectivityResultType>> getConnectivityResult() override { co_return lastKinds(); }
    bool cachedHasConnection() const override { return online; }
    QList<ConnectivityResultType> lastKinds() const override
    {
        return {online ? ConnectivityResultType::wifi : ConnectivityResultType::none};
    }
    bool hasPublished() const override { return published; }
    void dispose() override {}

    void publish(bool connected)
    {
        online = connected;
        published = true;
        Q_EMIT connectionChanged(lastKinds());
    }

    bool online = false;
    bool published = false;
};

// A view model of the provider list, to tell generations apart.
class ProbeViewModel : public BaseViewModel
{
    Q_OBJECT
public:
    using BaseViewModel::BaseViewModel;
};

// Fresh boxes, registry and provider list per test; the settings box is open, the authentication box is not.
class AppFixture : public TestBase
{
    Q_OBJECT
protected:
    void setUpStores()
    {
        BoxStore::instance().closeAll();
        BoxStore::instance().init(storeDir());
        SettingsLocalManager::resetInstance();
        AuthLocalManager::resetInstance(std::make_shared<FixedKeyStore>());
        DI::locator().reset();
        DI::locator().allowReassignment(true);
        log = std::make_shared<FakeLog>();
        steps = std::make_shared<FakeStartupSteps>();
        connectivity = std::make_shared<SwitchConnectivity>();
        DI::locator().registerInstance<ILogManager>(log);
        DI::locator().registerInstance<IStartupSteps>(steps);
        DI::locator().registerInstance<IConnectivityManager>(connectivity);
        ProviderList::instance().clear();
        ProviderList::instance().declare<ProbeViewModel>([] { return new ProbeViewModel(); });
        NavigationManager::instance()->setInitialRoutePath(ScreenConfig{QStringLiteral("/login")});
    }

    // The given settings and the exchange hosts a start requires (unreachable ones unless given).
    [[nodiscard]] static QMap<QString, QString> withHosts(QMap<QString, QString> values)
    {
        for (const char* key :
             {"PLUGIN_HOST_MIRVEX", "PLUGIN_HOST_ORUN", "PLUGIN_HOST_LUMENFOLD", "PLUGIN_HOST_PARLUNE"})
            values.insert(QString::fromLatin1(key),
                          values.value(QString::fromLatin1(key), QStringLiteral("https://127.0.0.1:1")));
        values.insert(QStringLiteral("PROD_BASE"),
                      values.value(QStringLiteral("PROD_BASE"), QStringLiteral("127.0.0.1:1/api")));
        return values;
    }

    // Options for a real AppInit on this test's folders whose feature services are the fakes.
    [[nodiscard]] AppInitOptions fakeServiceOptions() const
    {
        AppInitOptions options;
        options.envFile = envFilePath();
        options.appDirectory = storeDir();
        const auto fakeSteps = steps;
        const auto fakeConnectivity = connectivity;
        options.registration.featureServices = [fakeSteps, fakeConnectivity](ServiceLocator& locator) {
            locator.registerInstance<IStartupSteps>(fakeSteps);
            locator.registerInstance<IConnectivityManager>(fakeConnectivity);
        };
        options.registration.settings = [](const QString&) { return QString(); };
        return options;
    }

    // What the first screen is chosen by: the first-open flag stored or not, and a stored token ending that many
    // seconds after now (none when negative).
    void storeFirstScreenFacts(bool firstOpenStored, int tokenSecondsAhead, const QDateTime& now)
    {
        if (firstOpenStored) {
            MIRVEX_AWAIT(w, SettingsLocalManager::instance().addOrUpdate(SettingsStorageKeys::isFirstOpen,
                                                                         QStringLiteral("false")));
        }
        if (tokenSecondsAhead >= 0) {
            MIRVEX_AWAIT(a, AuthLocalManager::instance().initStorage());
            TokenResponse token;
            token.token = QStringLiteral("access");
            token.accessExpires = now.addSecs(tokenSecondsAhead);
            MIRVEX_AWAIT(t, AuthLocalManager::instance().addOrUpdate(AuthStorageKeys::tokenRes, token));
        }
    }

    void tearDownStores()
    {
        ProviderList::instance().clear();
        AuthLocalManager::resetInstance();
        SettingsLocalManager::resetInstance();
        BoxStore::instance().closeAll();
        DI::locator().reset();
        Clock::setNow({});
    }

    std::shared_ptr<FakeLog> log;
    std::shared_ptr<FakeStartupSteps> steps;
    std::shared_ptr<SwitchConnectivity> connectivity;
};

} // namespace mirvex::test
