/*
 * Runs the splash code against a simulated exchange and checks what it makes of a plug-in answer:
 * bank entries, a card logo and the host the list is asked from. The simulator starts once for the
 * class, while the settings, the fakes and the network manager are set up anew before each test
 * and taken down after it. The loaded splash values are static, so they are reset on both sides of
 * a test. Some tests go through the network with fetchPlugins(), others hand an answer straight to
 * applyPlugins() to cover odd input.
 */
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/network/network_manager.h"
#include "core/network/fakes.h"
#include "features/splash/service/plugin_hosts.h"
#include "features/splash/service/splash_service.h"
#include "features/splash/view_model/splash_view_model.h"
#include "product/init/app_version.h"
#include "run_task.h"
#include "sim_exchange.h"
#include "splash_service_setup.h"
#include "test_base.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;
using mirvex::test::runTask;

namespace {

// Lets the rows below write JSON with single quotes: {'data':5} is parsed as {"data":5}. Each
// single quote is swapped, so a text can't hold an apostrophe inside a value, and its top level
// must be an object.
json::object pluginObject(const char* text)
{
    return json::parse(QByteArray(text).replace('\'', '"').toStdString()).as_object();
}

// Wraps the text as a successful response, so that applyPlugins() can be tested without a request.
ResponseModel<AnyModel> answer(const char* text)
{
    return ResponseModel<AnyModel>::success(AnyModel{pluginObject(text)});
}

} // namespace

// The plug-in list from the edition's plug-in host, the version text and the local-authentication stand-in.
class TestSplashPlugins : public test::TestBase
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The slot here takes the place of the base class's function of the same name, so that one
        // has to be called by hand; the same goes for init() and cleanup().
        TestBase::initTestCase();
        QVERIFY(m_sim.start());
        m_pluginPort = m_sim.pluginPort();
        // init() writes this port into the host setting, so a zero would otherwise show only
        // later, as fetches that fail.
        QVERIFY(m_pluginPort != 0);
    }

    void init()
    {
        TestBase::init();
        SplashViewModel::resetLoadedValues();
        // The setting's suffix belongs to the edition named in APP_NAME, which is how
        // fetchPlugins() comes to ask the simulator. Both have to be loaded before a test makes
        // its first call.
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\nPROD_BASE=") + m_sim.prodBase() +
                                     QStringLiteral("\nPLUGIN_HOST_MIRVEX=https://127.0.0.1:") +
                                     QString::number(m_pluginPort) + QStringLiteral("\nCREDIT_CARD_PLUGIN=banxa\n"));
        // The fakes stay reachable as members, so a test can change them after registration, as
        // the offline test does with the connected flag.
        m_log = std::make_shared<test::FakeLog>();
        m_connectivity = std::make_shared<test::FakeConnectivity>();
        m_network = test::registerSplashService(m_log, m_connectivity);
    }

    void cleanup()
    {
        // The test's own reference goes first; dropped later, it would keep the manager alive past
        // the reset of the locator.
        m_network.reset();
        DI::locator().reset();
        SplashViewModel::resetLoadedValues();
        TestBase::cleanup();
    }

    void pluginsFromThePluginHost()
    {
        QVERIFY(!SplashViewModel::creditCardPluginLogo()); // nothing loaded yet
        QVERIFY(runTask(SplashViewModel::fetchPlugins()));
        QVERIFY(SplashViewModel::pluginList());
        QVERIFY(SplashViewModel::fiatPluginMeta());
        // Accounts 1 and 3 are complete; 2 has no account number.
        const QList<FiatMetaBank>& banks = SplashViewModel::bankMetaList();
        QCOMPARE(banks.size(), 2);
        QCOMPARE(banks.at(0).bankName.value, std::optional<QString>(QStringLiteral("Banco Simulado")));
        QCOMPARE(banks.at(1).bankName.value, std::optional<QString>(QStringLiteral("Banco Tercero")));
        // Configured as "banxa", listed as "Banxa".
        QCOMPARE(SplashViewModel::creditCardPluginLogo(),
                 std::optional<QString>(QStringLiteral("https://static.sim-exchange.test/plugins/banxa-dark.svg")));
        // The plug-in list is asked for without credentials, so the recorded request must not have
        // this header. The name is looked up in lower case.
        const json::object last = m_sim.lastCall(QStringLiteral("/plugins"));
        QVERIFY(!last.at("headers").as_object().contains("authorization"));
    }

    // Covers both offline cases: with nothing loaded the getters stay empty, and with one bank
    // applied by hand a second offline fetch must leave it there. The fetch itself still has to
    // finish normally each time.
    void offlineKeepsEarlierValues()
    {
        m_connectivity->connected = false;
        QVERIFY(runTask(SplashViewModel::fetchPlugins()));
        QVERIFY(!SplashViewModel::pluginList());
        QVERIFY(SplashViewModel::bankMetaList().isEmpty());
        SplashViewModel::applyPlugins(answer("{'data':[{'name':'dop-fiat','public_meta':{"
                                             "'bank_name':{'value':'A'},'account_number':{'value':'1'}}}]}"));
        QCOMPARE(SplashViewModel::bankMetaList().size(), 1);
        QVERIFY(runTask(SplashViewModel::fetchPlugins()));
        QCOMPARE(SplashViewModel::bankMetaList().size(), 1);
    }

    // Each row gives an edition name, an answer and the number of banks expected from it.
    void pluginAnswers_data()
    {
        QTest::addColumn<QString>("appName");
        QTest::addColumn<QString>("answerText");
        QTest::addColumn<int>("banks");
        // A number where the list should be counts as no plug-ins and must not make the call fail.
        QTest::newRow("no data list") << "Mirvex"
                                      << "{'data':5}" << 0;
        // The text "null" as an account number is treated like a missing one, so the account is
        // not complete and gives no bank.
        QTest::newRow("'null' number") << "Mirvex"
                                       << "{'data':[{'name':'dop-fiat','public_meta':{'bank_name':{'value':'A'},"
                                          "'account_number':{'value':'null'}}}]}"
                                       << 0;
        // The complete account under dop-fiat must be left out for this edition, or the count
        // would be 3. The name IRT-FIAT is matched whatever its case, and its plain and "2_"
        // fields form two accounts, B and C.
        QTest::newRow("orun reads irt-fiat") << "Orun"
                                             << "{'data':[{'name':'dop-fiat','public_meta':{'bank_name':{'value':'A'},"
                                                "'account_number':{'value':'1'}}},{'name':'IRT-FIAT','public_meta':{"
                                                "'bank_name':{'value':'B'},'account_number':{'value':'2'},"
                                                "'2_bank_name':{'value':'C'},'2_account_number':{'value':'3'}}}]}"
                                             << 2;
    }
    void pluginAnswers()
    {
        QFETCH(QString, appName);
        QFETCH(QString, answerText);
        QFETCH(int, banks);
        // The edition name decides which plug-in is read, so it must be in place before the answer
        // is applied.
        Env::instance().loadFromText(QStringLiteral("APP_NAME=") + appName + QLatin1Char('\n'));
        SplashViewModel::applyPlugins(answer(answerText.toUtf8().constData()));
        QCOMPARE(SplashViewModel::bankMetaList().size(), banks);
        // The meta is set even when no bank came out of the answer, so its presence does not mean
        // that there are banks.
        QVERIFY(SplashViewModel::fiatPluginMeta());
        QVERIFY(!SplashViewModel::creditCardPluginLogo());
    }

    void pluginHosts_data()
    {
        QTest::addColumn<QString>("envText");
        QTest::addColumn<QString>("expected");
        // The trailing slash is cut from the configured address.
        QTest::newRow("mirvex setting") << "APP_NAME=Mirvex\nPLUGIN_HOST_MIRVEX=https://p.example/\n"
                                        << "https://p.example";
        // No made-up host stands in for a missing setting (the start refuses such a file).
        QTest::newRow("mirvex missing") << "APP_NAME=mirvex exchange\n"
                                        << "";
        QTest::newRow("orun") << "APP_NAME=Orun\nPLUGIN_HOST_ORUN=https://o.example\n"
                              << "https://o.example";
        // A name that is neither of the two editions above falls back to the PARLUNE setting, even
        // with a Mirvex host present.
        QTest::newRow("other edition") << "APP_NAME=Something\nPLUGIN_HOST_MIRVEX=https://p.example\n"
                                          "PLUGIN_HOST_PARLUNE=https://q.example\n"
                                       << "https://q.example";
        QTest::newRow("other edition, only another's host")
            << "APP_NAME=Something\nPLUGIN_HOST_MIRVEX=https://p.example\n"
            << "";
    }
    void pluginHosts()
    {
        QFETCH(QString, envText);
        QFETCH(QString, expected);
        Env::instance().loadFromText(envText);
        QCOMPARE(PluginHosts::baseUrl(), expected);
    }

    void versionAndLocalAuth()
    {
        // The build part after the plus sign is dropped and a "v" put in front; a version without
        // that part only gets the "v".
        QCOMPARE(AppVersion::shownVersion(QStringLiteral("1.4.2+77")), QStringLiteral("v1.4.2"));
        QCOMPARE(AppVersion::shownVersion(QStringLiteral("1.4.2")), QStringLiteral("v1.4.2"));
        LocalAuthenticationHelper::instance().reset();
        // The helper is a shared instance that remembers being asked: the first call after reset()
        // gives false, the next one no value. Without the reset the result would depend on what
        // ran before.
        QCOMPARE(LocalAuthenticationHelper::instance().initLocalAuth(), std::optional<bool>(false));
        QCOMPARE(LocalAuthenticationHelper::instance().initLocalAuth(), std::nullopt);
        QCOMPARE(SplashViewModel::appName(), QStringLiteral("Mirvex"));
    }

    void healthCall()
    {
        // The wait below returns from the test when it times out, and the callback may run after
        // that. It holds its own share of the result, so it never writes to a dead local variable.
        auto done = std::make_shared<std::optional<ResponseModel<AnyModel>>>();
        SplashViewModel::health().then([done](ResponseModel<AnyModel> r) { *done = std::move(r); });
        QTRY_VERIFY_WITH_TIMEOUT(done->has_value(), 20000);
        QVERIFY(!(*done)->error());
        QCOMPARE(m_sim.lastCall(QStringLiteral("/api/v2/health")).at("method").as_string(), "GET");
    }

private:
    // Declared before the fakes and the manager, so it is destroyed after them.
    test::SimExchange m_sim;
    quint16 m_pluginPort = 0;
    std::shared_ptr<test::FakeLog> m_log;
    std::shared_ptr<test::FakeConnectivity> m_connectivity;
    std::shared_ptr<NetworkManager> m_network;
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// here, after the class.
MIRVEX_TEST(TestSplashPlugins)
#include "tst_splash_plugins.moc"
