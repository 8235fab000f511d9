/*
 * Checks the coin lookups against the process-wide theme, language and string cache instead of
 * values handed in by the test. Since these outlive a single test, init() and cleanup() reset them
 * around each one and open the box store in the test's own directory. The tests go from parsing a
 * colour text, through a context built from an applied kit, to a colour that is drawn once and
 * found again in storage.
 */
#include "../../core/network/async_result.h"
#include "memory_settings.h"
#include "test_base.h"
#include "test_registry.h"

#include "core/managers/storage/box_store.h"
#include "core/managers/storage/string_cache_manager.h"
#include "core/providers/language_provider.h"
#include "core/providers/theme_provider.h"
#include "features/home/model/catalogue_lookups.h"

#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

// The lookups as the app runs them: the context read from the applied kit and language, the colour parser, and
// coin colours kept in the app's string cache.
class TestCatalogueContext : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        TestBase::init();
        // Boxes still open from an earlier test are closed first, so that init() starts from this
        // test's directory.
        BoxStore::instance().closeAll();
        BoxStore::instance().init(storeDir());
        ThemeProvider::resetKits();
        LanguageProvider::resetLanguage();
    }
    void cleanup()
    {
        ThemeProvider::resetKits();
        StringCacheManager::resetInstance();
        BoxStore::instance().closeAll();
        TestBase::cleanup();
    }

    void colourTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<quint32>("argb");
        QTest::newRow("hash is opaque hex") << "#f7931a" << true << 0xfff7931au;
        QTest::newRow("0x with alpha") << "0x80123456" << true << 0x80123456u;
        // 123 is 0x7b, so the top byte is zero and the colour is fully transparent; no alpha is
        // filled in as it is for the hash form.
        QTest::newRow("plain digits are decimal") << "123" << true << 123u;
        // Nine hex digits need 33 bits here; the leading 1 falls away and ff stays as the alpha.
        QTest::newRow("over 32 bits keeps the low 32") << "0x1ff123456" << true << 0xff123456u;
        QTest::newRow("not a number") << "orange" << false << 0u;
        QTest::newRow("empty") << "" << false << 0u;
    }
    void colourTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, parses);
        QFETCH(quint32, argb);
        const std::optional<QColor> colour = CoinMetaHelpers::toColor(text);
        QCOMPARE(colour.has_value(), parses);
        if (parses)
            QCOMPARE(colour->rgba(), argb);
        QVERIFY(!CoinMetaHelpers::toColor(std::nullopt));
    }

    void liveContextFollowsTheKitAndLanguage()
    {
        QCOMPARE(LookupContext::live().nativeCurrency, QStringLiteral("USDT"));
        ThemeProvider provider(std::make_shared<MemorySettings>());
        const json::object kit{
            {"native_currency", "eur"},
            {"dust", json::object{{"quote", "usdt"}}},
            {"strings", json::array{json::object{{"language", "en"},
                                                 {"changes", json::object{{"BTC_FULLNAME", "Digital Gold"}}}}}}};
        MIRVEX_AWAIT(t, provider.setTheme(KitsResponse::fromJson(kit)));
        const LookupContext context = LookupContext::live();
        // The kit gives its codes in lower case, the context in upper case.
        QCOMPARE(context.nativeCurrency, QStringLiteral("EUR"));
        QCOMPARE(context.baseCoin.value_or(QString()), QStringLiteral("USDT"));
        QCOMPARE(context.language, LanguagesHelpers::name(LanguageProvider::lang()));
        ConstantCoin btc;
        btc.code = QStringLiteral("btc");
        btc.fullnameField = QStringLiteral("Bitcoin");
        // The kit has texts for "en" alone, so the name is checked under that language only. The
        // coin's lower-case code still finds BTC_FULLNAME.
        if (LanguageProvider::lang() == Languages::en)
            QCOMPARE(ConstantCoinExtension::fullname(btc, context).value_or(QString()), QStringLiteral("Digital Gold"));
    }

    void coinColoursAreKeptInTheStringCache()
    {
        MIRVEX_AWAIT(o, StringCacheManager::instance().initStorage());
        const ConstantCoinMeta noColour;
        const QColor first = CoinMetaHelpers::coinColor(noColour, QStringLiteral("abc"));
        // The write may finish after coinColor() returns. Without this wait the next call could
        // miss the entry and draw another colour.
        QTRY_VERIFY(StringCacheManager::instance().get(QStringLiteral("abc")).has_value());
        QCOMPARE(CoinMetaHelpers::coinColor(noColour, QStringLiteral("abc")), first);
        const QColor other = CoinMetaHelpers::coinColor(noColour, QStringLiteral("xyz"));
        QTRY_VERIFY(StringCacheManager::instance().get(QStringLiteral("xyz")).has_value());
        QVERIFY(other != first);
    }
};

MIRVEX_TEST(TestCatalogueContext)
#include "tst_catalogue_context.moc"
