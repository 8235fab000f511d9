#include "core/extensions/settings_box_provider_settings.h"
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
#include "features/splash/model/kit_loader.h"
#include "product/constants/icon_keys.h"
#include "product/constants/link_keys.h"
#include "sim_exchange.h"
#include "test_base.h"
#include "test_registry.h"

#include <QFile>
#include <QTest>

using namespace mirvex;

namespace {

template <class T> bool runTask(QCoro::Task<T> task)
{
    auto done = std::make_shared<bool>(false);
    task.then([done] { *done = true; });
    return QTest::qWaitFor([done] { return *done; }, 20000);
}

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
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(m_sim.start());
    }

    void init()
    {
        TestBase::init();
        m_sim.reset();
        Env::instance().loadFromText(QStringLiteral("PROD_BASE=") + m_sim.prodBase() +
                                     QStringLiteral("\nCONTACT_US=https://env.example/help\n"));
        BoxStore::instance().closeAll();
        BoxStore::instance().init(storeDir());
        SettingsLocalManager::resetInstance();
        QVERIFY(runTask(SettingsLocalManager::instance().initStorage()));
        LocalFileManager::instance().setAppDirectory(storeDir());
        LanguageFileManager::instance().setPath(storeDir());
        LanguageProvider::resetLanguage();
        ThemeProvider::resetKits();
        IconKeys::setIcons({});
        LinkKeys::setLinks({});
        DI::locator().reset();
        DI::locator().allowReassignment(true);
        m_log = std::make_shared<test::FakeLog>();
        DI::locator().registerInstance<ILogManager>(m_log);
        m_network = std::make_shared<NetworkManager>(m_log, std::make_shared<test::FakeConnectivity>());
    }

    void cleanup()
    {
        m_network.reset();
        BoxStore::instance().closeAll();
        DI::locator().reset();
        TestBase::cleanup();
    }

    void kitFetchedAndApplied()
    {
        ThemeProvider theme;
        LanguageProvider language;
        QVERIFY(runTask(KitLoader::fetchKits(m_network, &theme, &language, SettingsBoxProviderSettings::shared())));

        // Theme: the kit's default on a first start, stored with the kit.
        SettingsLocalManager& settings = SettingsLocalManager::instance();
        QCOMPARE(settings.get(SettingsStorageKeys::appTheme), std::optional<QString>(QStringLiteral("light")));
        QCOMPARE(theme.themeName(), QStringLiteral("light"));
        QVERIFY(theme.colors());
        QCOMPARE(theme.textColor(), std::optional<QColor>(QColor::fromRgba(0xFF101214)));
        QTRY_VERIFY(settings.get(SettingsStorageKeys::kits).has_value());
        QCOMPARE(KitsResponse::fromStringJson(*settings.get(SettingsStorageKeys::kits)).apiName,
                 QStringLiteral("SIMX"));
        QCOMPARE(ThemeProvider::formattedNativeCur(), QStringLiteral("USDT"));
        QCOMPARE(IconKeys::logo(), QStringLiteral("https://static.sim-exchange.test/icons/logo-light.svg"));

        // Language: the kit's default, with its texts merged into the local file.
        QCOMPARE(settings.get(SettingsStorageKeys::language), std::optional<QString>(QStringLiteral("en")));
        const QString en = readFile(storeDir() + QStringLiteral("/en.json"));
        QVERIFY(en.contains(QStringLiteral("\"kit_welcome\":\"Welcome to the simulated exchange\"")));
        QVERIFY(en.contains(QStringLiteral("This field is required")));
        // The kit's other language is copied and merged in the background.
        QTRY_VERIFY(readFile(storeDir() + QStringLiteral("/fa.json")).contains(QStringLiteral("kit_welcome")));
        QVERIFY(readFile(storeDir() + QStringLiteral("/fa.json")).contains(QStringLiteral("این فیلد الزامی است")));

        // Links: the kit's own entry first.
        QCOMPARE(LinkKeys::contactUs(), QStringLiteral("https://help.sim-exchange.test"));
        QCOMPARE(LinkKeys::termsAndConditions(), QStringLiteral("https://sim-exchange.test/terms"));
        QCOMPARE(m_sim.lastCall(QStringLiteral("/api/v2/kit")).at("method").as_string(), "GET");
    }

    void failedFetchChangesNothing()
    {
        m_sim.failNext(QStringLiteral("/api/v2/kit"), 500, R"({"message":"down"})", 2);
        ThemeProvider theme;
        LanguageProvider language;
        QVERIFY(runTask(KitLoader::fetchKits(m_network, &theme, &language, SettingsBoxProviderSettings::shared())));
        QVERIFY(!ThemeProvider::kits());
        QVERIFY(!SettingsLocalManager::instance().get(SettingsStorageKeys::appTheme));
        QCOMPARE(LinkKeys::contactUs(), QStringLiteral("https://env.example/help"));
        QVERIFY(!QFile::exists(storeDir() + QStringLiteral("/en.json")));
    }

private:
    test::SimExchange m_sim;
    std::shared_ptr<test::FakeLog> m_log;
    std::shared_ptr<NetworkManager> m_network;
};

MIRVEX_TEST(TestKitFetch)
#include "tst_kit_fetch.moc"
