/*
 * Runs the loading of a kit against a simulated exchange through the real HTTP layer and checks
 * what it leaves behind: theme, language files, icons, links and stored settings. Some tests use
 * the settings store on disk; others hand in MemorySettings, whose list of writes shows what was
 * saved and in which order. Tests that call saveKits() directly skip the network and start from a
 * ready response. Much of the result is static state, which is why the setup clears it before each
 * test.
 */
#include "core/extensions/settings_box_provider_settings.h"
#include "core/helpers/url_launcher_helper.h"
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/network/network_manager.h"
#include "core/managers/storage/box_store.h"
#include "core/managers/storage/local_file_manager.h"
#include "core/managers/storage/settings_local_manager.h"
#include "core/network/fakes.h"
#include "core/providers/language_provider.h"
#include "core/providers/theme_provider.h"
#include "features/splash/service/splash_service.h"
#include "features/splash/view_model/splash_view_model.h"
#include "memory_settings.h"
#include "product/constants/icon_keys.h"
#include "product/constants/link_keys.h"
#include "run_task.h"
#include "sim_exchange.h"
#include "splash_service_setup.h"
#include "test_base.h"
#include "test_registry.h"

#include <QFile>
#include <QTest>

using namespace mirvex;
using mirvex::test::runTask;

namespace {

// A file that cannot be opened reads as empty text, so the waiting checks below can poll for one
// that does not exist yet.
QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestKitFetch : public test::TestBase
{
    Q_OBJECT
private Q_SLOTS:
    // This slot hides the one in TestBase, so the base version is called by hand. The simulator
    // starts once for the whole class; if that fails, Qt Test runs none of the test functions.
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(m_sim.start());
    }

    // Order matters: environment first, then the store, then the static state, and last the
    // service that the tests go through.
    void init()
    {
        TestBase::init();
        m_sim.reset();
        // Built here and not as a constant because the base address comes from the running
        // simulator. The contact link is the value expected when no kit supplies one.
        Env::instance().loadFromText(QStringLiteral("PROD_BASE=") + m_sim.prodBase() +
                                     QStringLiteral("\nCONTACT_US=https://env.example/help\n"));
        // Boxes from the previous test are closed before the store moves to this test's directory.
        // The settings manager is then recreated and initialised, so that it works on the new
        // store.
        BoxStore::instance().closeAll();
        BoxStore::instance().init(storeDir());
        SettingsLocalManager::resetInstance();
        QVERIFY(runTask(SettingsLocalManager::instance().initStorage()));
        LocalFileManager::instance().setAppDirectory(storeDir());
        LanguageFileManager::instance().setPath(storeDir());
        // Language, kit, icons and links are reached through static calls and outlive the
        // providers. Without this, the tests that expect no change could see what an earlier kit
        // left.
        LanguageProvider::resetLanguage();
        ThemeProvider::resetKits();
        IconKeys::setIcons({});
        LinkKeys::setLinks({});
        m_log = std::make_shared<test::FakeLog>();
        m_connectivity = std::make_shared<test::FakeConnectivity>();
        // This also empties the locator, so the service of the previous test is gone before the
        // new one is registered.
        m_network = test::registerSplashService(m_log, m_connectivity);
    }

    void cleanup()
    {
        // This drops the fixture's own reference; the registered service was built on the same
        // layer and is released when the locator is reset below.
        m_network.reset();
        BoxStore::instance().closeAll();
        DI::locator().reset();
        TestBase::cleanup();
    }

    // The main path, with the providers on their default settings, which are the store opened in
    // init().
    void kitFetchedAndApplied()
    {
        ThemeProvider theme;
        LanguageProvider language;
        QVERIFY(runTask(SplashViewModel::fetchKits(&theme, &language)));

        // Theme: the kit's default on a first start, stored with the kit.
        SettingsLocalManager& settings = SettingsLocalManager::instance();
        // Nothing was stored before, so the kit's default theme is taken and also saved as the
        // user's theme.
        QCOMPARE(settings.get(SettingsStorageKeys::appTheme), std::optional<QString>(QStringLiteral("light")));
        QCOMPARE(theme.themeName(), QStringLiteral("light"));
        QVERIFY(theme.colors());
        QCOMPARE(theme.textColor(), std::optional<QColor>(QColor::fromRgba(0xFF101214)));
        // The kit may reach the store after the task has finished, so this waits for it instead of
        // checking once.
        QTRY_VERIFY(settings.get(SettingsStorageKeys::kits).has_value());
        QCOMPARE(KitsResponse::fromStringJson(*settings.get(SettingsStorageKeys::kits)).apiName,
                 QStringLiteral("SIMX"));
        QCOMPARE(ThemeProvider::formattedNativeCur(), QStringLiteral("USDT"));
        // The logo follows the theme chosen above, and its path is made absolute with the
        // simulator's address.
        QCOMPARE(IconKeys::logo(), m_sim.baseUrl() + QStringLiteral("/static/kit/logo-light.svg"));

        // Language: the kit's default, with its texts merged into the local file.
        QCOMPARE(settings.get(SettingsStorageKeys::language), std::optional<QString>(QStringLiteral("en")));
        const QString en = readFile(storeDir() + QStringLiteral("/en.json"));
        // Together with the next check this proves a merge: the kit's text and a built-in one
        // stand in the same file.
        QVERIFY(en.contains(QStringLiteral("\"kit_welcome\":\"Welcome to the simulated exchange\"")));
        QVERIFY(en.contains(QStringLiteral("This field is required")));
        // The kit's other language is copied and merged in the background.
        QTRY_VERIFY(readFile(storeDir() + QStringLiteral("/fa.json")).contains(QStringLiteral("kit_welcome")));
        // Needs no wait: the kit's text has just been found, and the built-in Persian text must
        // have survived next to it.
        QVERIFY(readFile(storeDir() + QStringLiteral("/fa.json")).contains(QStringLiteral("این فیلد الزامی است")));

        // Links: the kit's own entry first.
        QCOMPARE(LinkKeys::contactUs(), QStringLiteral("https://help.sim-exchange.test"));
        QCOMPARE(LinkKeys::termsAndConditions(), QStringLiteral("https://sim-exchange.test/terms"));
        QCOMPARE(m_sim.lastCall(QStringLiteral("/api/v2/kit")).at("method").as_string(), "GET");
    }

    // The task itself still completes, so the failure is visible only in what stayed the same: no
    // kit, no stored theme, no language file, and the contact link from the environment.
    void failedFetchChangesNothing()
    {
        m_sim.failNext(QStringLiteral("/api/v2/kit"), 500, R"({"message":"down"})", 2);
        ThemeProvider theme;
        LanguageProvider language;
        QVERIFY(runTask(SplashViewModel::fetchKits(&theme, &language)));
        QVERIFY(!ThemeProvider::kits());
        QVERIFY(!SettingsLocalManager::instance().get(SettingsStorageKeys::appTheme));
        QCOMPARE(LinkKeys::contactUs(), QStringLiteral("https://env.example/help"));
        QVERIFY(!QFile::exists(storeDir() + QStringLiteral("/en.json")));
    }

    // The theme, then the theme name, then the language: in this order, as the providers write them.
    void settingsWrittenInOrder()
    {
        // The same object goes to both providers and to fetchKits(), so their writes end up in one
        // list and can be ordered.
        auto memory = std::make_shared<test::MemorySettings>();
        ThemeProvider theme(memory);
        LanguageProvider language(memory);
        QVERIFY(runTask(SplashViewModel::fetchKits(&theme, &language, memory)));
        QStringList order;
        // Keeps the first write of each of the three keys and ignores repeats and other keys:
        // "kits, appTheme, kits, language" would come out as "kits, appTheme, language".
        for (const QString& key : memory->writes) {
            if ((key == QLatin1String("kits") || key == QLatin1String("appTheme") ||
                 key == QLatin1String("language")) &&
                !order.contains(key))
                order << key;
        }
        QCOMPARE(order, (QStringList{"kits", "appTheme", "language"}));
    }

    // The order of preference is the stored language if it is known, then the kit's default, then
    // English. So "xx" with a kit default of "fa" gives "fa", and with neither value the result is
    // "en".
    void chosenLanguage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("kitLanguage");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stored beats the kit") << "de"
                                              << "fa"
                                              << "de";
        QTest::newRow("stored in upper case") << "DE"
                                              << "fa"
                                              << "de";
        QTest::newRow("kit default") << ""
                                     << "fa"
                                     << "fa";
        QTest::newRow("unknown stored") << "xx"
                                        << "fa"
                                        << "fa";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "en";
    }
    void chosenLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(QString, kitLanguage);
        QFETCH(QString, expected);
        auto memory = std::make_shared<test::MemorySettings>();
        // An empty cell means that the key is absent, which is not the same as storing an empty
        // text. The kit's language below is treated likewise.
        if (!stored.isEmpty())
            memory->values.insert(QStringLiteral("language"), stored);
        json::object kitJson;
        if (!kitLanguage.isEmpty())
            kitJson["defaults"] = json::object{{"language", kitLanguage.toStdString()}};
        ThemeProvider theme(memory);
        LanguageProvider language(memory);
        QVERIFY(runTask(SplashViewModel::saveKits(
            &theme, &language, ResponseModel<KitsResponse>::success(KitsResponse::fromJson(kitJson)), memory)));
        // The choice is written back in its normal form, so a stored "DE" is replaced by "de".
        QCOMPARE(memory->get(SettingsStorageKeys::language), std::optional<QString>(expected));
    }

    // The kit's links replace the table; one that is not http, https or mailto is never opened.
    void kitLinksOpenOnlyWebAndMail()
    {
        auto memory = std::make_shared<test::MemorySettings>();
        ThemeProvider theme(memory);
        LanguageProvider language(memory);
        json::object kitJson{
            {"links", json::object{{"terms", "javascript:alert(1)"}, {"privacy", "file:///etc/passwd"}}}};
        QVERIFY(runTask(SplashViewModel::saveKits(
            &theme, &language, ResponseModel<KitsResponse>::success(KitsResponse::fromJson(kitJson)), memory)));
        // The link is kept in the table as sent; the refusal happens at launch, so code that opens
        // a link has to go through the helper.
        QCOMPARE(LinkKeys::termsAndConditions(), QStringLiteral("javascript:alert(1)"));
        QVERIFY(!UrlLauncherHelper::launch(LinkKeys::termsAndConditions()));
        QVERIFY(!UrlLauncherHelper::launch(LinkKeys::privacyPolicy()));
    }

    // A kit that cannot be read counts as a failed load.
    void unreadableKitChangesNothing()
    {
        // The answer has status 200 and is valid JSON, but the palette is a text where an object
        // is expected, so the failure comes from reading the kit and not from HTTP.
        m_sim.failNext(QStringLiteral("/api/v2/kit"), 200, "{\"color\":{\"dark\":\"white\"}}");
        auto memory = std::make_shared<test::MemorySettings>();
        ThemeProvider theme(memory);
        LanguageProvider language(memory);
        QVERIFY(runTask(SplashViewModel::fetchKits(&theme, &language, memory)));
        // Not one key was written, which shows that the kit is read completely before anything is
        // applied.
        QVERIFY(memory->writes.isEmpty());
        QVERIFY(!ThemeProvider::kits());
    }

    void offlineAppliesNothing()
    {
        // The network layer was built with this same object, so the change takes effect without
        // registering the service again.
        m_connectivity->connected = false;
        // The call count is taken first and compared at the end: going offline must prevent the
        // request itself, not merely discard its answer.
        const auto calls = m_sim.lastCall(QStringLiteral("/api/v2/kit")).at("count").as_int64();
        auto memory = std::make_shared<test::MemorySettings>();
        ThemeProvider theme(memory);
        LanguageProvider language(memory);
        QVERIFY(runTask(SplashViewModel::fetchKits(&theme, &language, memory)));
        QVERIFY(memory->writes.isEmpty());
        QVERIFY(!ThemeProvider::kits());
        QCOMPARE(m_sim.lastCall(QStringLiteral("/api/v2/kit")).at("count").as_int64(), calls);
    }

private:
    // Lives as long as the test object; it is started once and reset before each test.
    test::SimExchange m_sim;
    // Shared with the network layer, so that a test can switch the connection off.
    std::shared_ptr<test::FakeConnectivity> m_connectivity;
    std::shared_ptr<test::FakeLog> m_log;
    std::shared_ptr<NetworkManager> m_network;
};

MIRVEX_TEST(TestKitFetch)
#include "tst_kit_fetch.moc"
