/*
 * Drives the theme provider with kits written as JSON and with settings held in memory, then
 * checks the colours, icons, links and texts that screens would read. A test waits for the
 * asynchronous setTheme() to finish before it looks at the provider or at the process-wide readers
 * such as Theme and IconKeys. What those readers hold outlives a single provider, so it is reset
 * before each test. Restarts are played by dropping the static kit and building a second provider
 * on the same settings. The last part measures whether texts stand out enough from their
 * backgrounds.
 */
#include "core/base/clock.h"
#include "core/managers/env/env.h"
#include "core/providers/theme_provider.h"
#include "memory_settings.h"
#include "product/constants/icon_keys.h"
#include "product/constants/link_keys.h"
#include "product/constants/text_keys.h"
#include "product/theme/base_theme_colors.h"
#include "product/theme/contrast.h"
#include "product/theme/theme.h"
#include "test_base.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

#include <type_traits>

using namespace mirvex;

namespace {

// Makes an asynchronous task look like a blocking call: the continuation sets the flag, and
// QTRY_VERIFY keeps the event loop turning while it waits, so a task that resumes from an event
// can get there.
template <class T> void runTask(QCoro::Task<T> task)
{
    bool done = false;
    task.then([&done] { done = true; });
    QTRY_VERIFY(done);
}

// The text must hold an object at the top level, at least "{}", because as_object() accepts no
// other kind of JSON value.
KitsResponse kitFrom(const char* text)
{
    return KitsResponse::fromJson(json::parse(text).as_object());
}

} // namespace

// The settings are a shared pointer held by the test, so they survive a provider that goes out of
// scope and can be given to the next one.
class TestThemeProvider : public test::TestBase
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. It hides the base class's
    // init(), which therefore has to be called by hand.
    void init()
    {
        TestBase::init();
        // The kit is static and stays after its provider is gone. Left in place, it would turn a
        // test that expects the fallbacks into one that reads the kit of the test before.
        ThemeProvider::resetKits();
        // Icons need their own reset, since a theme for which the kit has no icon map keeps the
        // icons set earlier.
        IconKeys::setIcons({});
        LinkKeys::setLinks({});
        Env::instance().clear();
    }

    void firstStartTakesKitDefaultThenKeepsIt()
    {
        // Besides the values, these settings record the keys written, in order, which lets the
        // test check what is saved and when.
        auto settings = std::make_shared<test::MemorySettings>();
        {
            ThemeProvider provider(settings);
            // The spy must be connected before setTheme() runs, or the signal would go uncounted.
            QSignalSpy changed(&provider, &ThemeProvider::themeChanged);
            runTask(provider.setTheme(kitFrom(R"({"defaults":{"theme":"white"}})")));
            QCOMPARE(provider.themeName(), QStringLiteral("white"));
            QVERIFY(provider.isLight());
            // One call brings a new kit and a new theme name, yet listeners hear of it once.
            QCOMPARE(changed.count(), 1);
            QCOMPARE(settings->values.value(QStringLiteral("appTheme")), QStringLiteral("white"));
            // The whole list is compared, so an extra write or a changed order fails as well: the
            // kit goes first, then the name.
            QCOMPARE(settings->writes, (QStringList{"kits", "appTheme"}));
            // the stored kit text reads back as the same kit
            QCOMPARE(KitsResponse::fromStringJson(settings->values.value(QStringLiteral("kits"))),
                     *ThemeProvider::kits());
            // "white" is the built-in light palette
            QCOMPARE(provider.colors()->baseBackgroundColor(), QColor::fromRgba(0xFFF8F8F8));
        }
        // A later start whose kit says "dark" keeps the user's "white".
        ThemeProvider::resetKits();
        // With the static kit dropped, this provider knows only what the settings kept, as after a
        // restart of the app. The stored name outranks the default of the new kit.
        ThemeProvider later(settings);
        runTask(later.setTheme(kitFrom(R"({"defaults":{"theme":"dark"}})")));
        QCOMPARE(later.themeName(), QStringLiteral("white"));
    }

    // setTheme() is never called here, so these are the values a screen gets before a first kit
    // arrives.
    void noKitGivesFallbacks()
    {
        auto settings = std::make_shared<test::MemorySettings>();
        ThemeProvider provider(settings);
        QCOMPARE(provider.currentTheme().name, QStringLiteral("dark"));
        QVERIFY(!provider.currentTheme().palette);
        QVERIFY(!provider.colors());
        QVERIFY(!provider.textColor());
        // "USDT" stands in only while there is no kit at all; a kit that names no currency gives
        // an empty text instead.
        QCOMPARE(ThemeProvider::formattedNativeCur(), QStringLiteral("USDT"));
        QVERIFY(!ThemeProvider::isBalanceActive());
        QVERIFY(!ThemeProvider::baseCoinCode());
        Theme* theme = Theme::instance();
        // The plain getter reports an unset colour as an invalid value, whereas the getters
        // starting with "read" below always have a colour to draw with here.
        QVERIFY(!theme->textColor().isValid());
        QCOMPARE(theme->errorColor(), QColor::fromRgba(0xFFF44336));
        QCOMPARE(theme->readTextColor(), QColor::fromRgba(0xFFFFFFFF));
        // The alpha 0xB3 is 179 of 255, so this is white at about 70 %.
        QCOMPARE(theme->readInactiveTextColor(), QColor::fromRgba(0xB3FFFFFF));
        QCOMPARE(theme->readBuyColor(), QColor::fromRgba(0xFF4CAF50));
    }

    void themeNameCaseAndExactPalette()
    {
        auto settings = std::make_shared<test::MemorySettings>();
        ThemeProvider provider(settings);
        runTask(provider.setTheme(kitFrom(R"({"native_currency":"usd","dust":{"quote":"btc"},
                                              "balance_history_config":{"active":true}})")));
        // The kit writes both currency codes in small letters; the readers return them in
        // capitals.
        QCOMPARE(ThemeProvider::formattedNativeCur(), QStringLiteral("USD"));
        QCOMPARE(ThemeProvider::baseCoinCode(), std::optional<QString>(QStringLiteral("BTC")));
        QVERIFY(ThemeProvider::isBalanceActive());
        // Without a kit in the call only the name changes, and the kit from the call before stays
        // in force.
        runTask(provider.setTheme(std::nullopt, QStringLiteral("Light")));
        QVERIFY(!provider.isThemeDark());
        // no palette of that exact name: the kit's light one, not the white fallbacks meant for dark screens
        QCOMPARE(Theme::instance()->textColor().value<QColor>(), QColor::fromRgba(0xFF000000));
        runTask(provider.setTheme(std::nullopt, QStringLiteral("dark")));
        QCOMPARE(Theme::instance()->textColor().value<QColor>(), QColor::fromRgba(0xFFE1E2D8));
        QCOMPARE(Theme::instance()->name(), QStringLiteral("dark"));
    }

    // The app bar's switch sets "white" and "dark"; a kit that calls its light palette "light" must still colour
    // every screen from its own palettes.
    void switchNamesFindTheKitsPalettes()
    {
        auto settings = std::make_shared<test::MemorySettings>();
        ThemeProvider provider(settings);
        // The kit has palettes named "dark" and "light" and none named "white". The light one
        // leaves out the buy colour on purpose, for the check of the fallback below.
        runTask(provider.setTheme(kitFrom("{\"color\":{\"dark\":{\"base_background\":\"#14161a\"},"
                                          "\"light\":{\"base_background\":\"#fcfcfd\","
                                          "\"labels_important-active-labels-text-graphics\":\"#101214\"}}}")));
        runTask(provider.setTheme(std::nullopt, QStringLiteral("white")));
        QVERIFY(provider.colors());
        // "#fcfcfd" with full alpha: the name "white" has led to the kit's "light" palette.
        QCOMPARE(provider.colors()->baseBackgroundColor(), QColor::fromRgba(0xFFFCFCFD));
        QCOMPARE(Theme::instance()->textColor().value<QColor>(), QColor::fromRgba(0xFF101214));
        // A colour the kit doesn't give is filled in from the built-in light palette, so a partial
        // palette still colours everything asked for here.
        QCOMPARE(Theme::instance()->buyColor().value<QColor>(),
                 *BaseThemeColors::lightColors().tradingBuyingRelatedElementsColor());
        QCOMPARE(Theme::instance()->scaffoldBackground(), QColor::fromRgba(0xFFFCFCFD));
        // Switching back must bring the dark background of the same kit, which shows that the
        // light palette didn't replace it.
        runTask(provider.setTheme(std::nullopt, QStringLiteral("dark")));
        QCOMPARE(Theme::instance()->scaffoldBackground(), QColor::fromRgba(0xFF14161A));
    }

    void kitWithoutNativeCurrencyGivesEmptyText()
    {
        auto settings = std::make_shared<test::MemorySettings>();
        ThemeProvider provider(settings);
        // An empty object is still a kit, so the "USDT" used without a kit must not appear.
        runTask(provider.setTheme(kitFrom("{}")));
        QCOMPARE(ThemeProvider::formattedNativeCur(), QString());
    }

    void storedKitRestoredAndDamagedOneIgnored()
    {
        auto settings = std::make_shared<test::MemorySettings>();
        // Put in place before the provider exists, because the stored kit is read when the
        // provider is built. The text is cut off in mid-object and can't be parsed.
        settings->values.insert(QStringLiteral("kits"), QStringLiteral("{\"color\": 5, broken"));
        {
            ThemeProvider provider(settings);
            QVERIFY(!provider.currentTheme().palette);
            QVERIFY(!ThemeProvider::kits());
            // the next good kit replaces the damaged entry
            runTask(provider.setTheme(kitFrom(R"({"native_currency":"eur"})")));
        }
        // Without this the currency below could come from the kit still in memory and would prove
        // nothing about the stored one.
        ThemeProvider::resetKits();
        ThemeProvider restarted(settings);
        // No setTheme() has run on this provider, so the palette can only come from the stored
        // kit.
        QVERIFY(restarted.currentTheme().palette);
        QCOMPARE(ThemeProvider::formattedNativeCur(), QStringLiteral("EUR"));
    }

    void iconsFollowTheTheme()
    {
        auto settings = std::make_shared<test::MemorySettings>();
        ThemeProvider provider(settings);
        QCOMPARE(IconKeys::logo(), QStringLiteral("images/parlune-logo-white"));
        // The dark map mixes good entries with ones to be ignored: an empty text, a number and a
        // key in small letters. "\/" is JSON's escaped form of a plain slash.
        runTask(provider.setTheme(kitFrom(R"({"icons":{
            "dark":{"EXCHANGE_LOGO":"https:\/\/cdn.example/dark.svg","COPY_NOTIFICATION":"","CHECK":5,
                    "copy_notification":"lower.svg","APE_ICON":"kit-ape.svg","BTC_ICON":"kit-btc.svg",
                    "images/tutorial-step-1-of-5.svg":"kit-step.svg","LEVEL_ACCOUNT_ICON_3":"kit-level.svg"},
            "white":{"EXCHANGE_LOGO":"white.svg"}}})")));
        QCOMPARE(IconKeys::logo(), QStringLiteral("https://cdn.example/dark.svg"));
        QCOMPARE(IconKeys::copyIcon(), QStringLiteral("images/copy-icon-snack.svg")); // empty text and wrong case
        QCOMPARE(IconKeys::check(), QStringLiteral("images/check.svg"));              // not a text
        // The kit does offer APE_ICON, but "ape" keeps its own file, while "btc" in the next line
        // takes the kit's BTC_ICON.
        QCOMPARE(IconKeys::coinIcon(QStringLiteral("ape")), QStringLiteral("coin-icons/ape-logo-01.svg"));
        QCOMPARE(IconKeys::coinIcon(QStringLiteral("btc")), QStringLiteral("kit-btc.svg"));
        QCOMPARE(IconKeys::coinIcon(QStringLiteral("eth"), QStringLiteral("coins/eth.svg")),
                 QStringLiteral("coins/eth.svg"));
        // The argument counts from 0 and the file names from 1: 0 leads to step 1, which the kit
        // replaces, and 1 to step 2, which it leaves alone.
        QCOMPARE(IconKeys::tutorialSteps(0), QStringLiteral("kit-step.svg"));
        QCOMPARE(IconKeys::tutorialSteps(1), QStringLiteral("images/tutorial-step-2-of-5.svg"));
        // Level 3 is looked up as LEVEL_ACCOUNT_ICON_3. Without a level the image of level 1
        // serves, and an icon passed in as the second argument is returned as it is.
        QCOMPARE(IconKeys::tierIcon(3, std::nullopt), QStringLiteral("kit-level.svg"));
        QCOMPARE(IconKeys::tierIcon(std::nullopt, std::nullopt), QStringLiteral("images/level-1.svg"));
        QCOMPARE(IconKeys::tierIcon(2, QStringLiteral("tier2.png")), QStringLiteral("tier2.png"));
        QCOMPARE(IconKeys::phoneFlagIcon(QStringLiteral("DE")), QStringLiteral("phone-flags/de.svg"));
        QCOMPARE(IconKeys::instance()->named(QStringLiteral("logo")), IconKeys::logo());
        runTask(provider.setTheme(std::nullopt, QStringLiteral("white")));
        QCOMPARE(IconKeys::logo(), QStringLiteral("white.svg"));
        // a theme without a map in the kit keeps the previous icons
        runTask(provider.setTheme(std::nullopt, QStringLiteral("light")));
        QCOMPARE(IconKeys::logo(), QStringLiteral("white.svg"));
    }

    // Adds the sources of a link one after the other, from the weakest to the strongest: the
    // environment, the link map, then the links of the kit. Each step shows that the newer source
    // hides the older one.
    void linkOrder()
    {
        Env::instance().loadFromText(QStringLiteral("CONTACT_US=https://env.example/help\nAPP_NAME=Mirvex\n"));
        QCOMPARE(LinkKeys::contactUs(), QStringLiteral("https://env.example/help"));
        QCOMPARE(LinkKeys::privacyPolicy(), QString()); // missing key reads ""
        LinkKeys::setLinks(json::parse(R"({"contact":"https:\/\/map.example/help","terms":7})").as_object());
        QCOMPARE(LinkKeys::contactUs(), QStringLiteral("https://map.example/help"));
        // The map holds the number 7 for this link and the environment has no entry for it either,
        // so the search ends with an empty text.
        QCOMPARE(LinkKeys::termsAndConditions(), QString()); // not a text: falls through
        auto settings = std::make_shared<test::MemorySettings>();
        ThemeProvider provider(settings);
        runTask(provider.setTheme(kitFrom(R"({"links":{"helpdesk":""}})")));
        QCOMPARE(LinkKeys::contactUs(), QString()); // the kit's own entry wins, even empty
        // The app's name comes from APP_NAME, loaded at the top of this test, while "{0}" stays in
        // the text.
        QCOMPARE(TextKeys::helpPopup(), QStringLiteral("View a short tutorial on Mirvex {0}."));
    }

    // Every text the theme puts on a coloured fill, and the caution, sell, buy, error and done colours used as text
    // on the page and on a card, read at 4.5:1 or more in both themes: with the built-in palettes and with a kit that
    // overrides the base colours (as the exchange's does).
    void textReadsOnItsFills_data()
    {
        QTest::addColumn<QString>("kit");
        QTest::addColumn<QString>("theme");
        QTest::newRow("built-in light") << "{}"
                                        << "white";
        QTest::newRow("built-in dark") << "{}"
                                       << "dark";
        // Only base colours are set, so the caution, sell, buy and error colours must get along
        // with backgrounds they weren't picked with. The light palette also leaves out the popup
        // colour.
        const char* exchange = R"({"color":{
            "dark":{"base_background":"#14161a","base_wallet-sidebar-and-popup":"#23262d",
                    "labels_important-active-labels-text-graphics":"#f0f0f0",
                    "specials_buttons-links-and-highlights":"#3d7eff"},
            "light":{"base_background":"#fcfcfd","labels_important-active-labels-text-graphics":"#101214",
                     "specials_buttons-links-and-highlights":"#1f5fd6"}}})";
        QTest::newRow("kit light") << exchange << "white";
        QTest::newRow("kit dark") << exchange << "dark";
    }
    void textReadsOnItsFills()
    {
        QFETCH(QString, kit);
        QFETCH(QString, theme);
        auto settings = std::make_shared<test::MemorySettings>();
        ThemeProvider provider(settings);
        // toUtf8() makes a temporary that lives to the end of this statement, which is enough
        // because kitFrom() parses the text at once.
        runTask(provider.setTheme(kitFrom(kit.toUtf8().constData())));
        runTask(provider.setTheme(std::nullopt, theme));
        const Theme* t = Theme::instance();
        const QColor highlight = t->highlightColor().value<QColor>();
        const QColor caution = t->pendingCautionColor().value<QColor>();
        // Caution appears both as a fill under text and as a text colour of its own, hence its
        // three entries.
        const struct
        {
            const char* what;
            QColor text;
            QColor fill;
        } pairs[] = {
            {"two-factor banner", t->onErrorColor(), t->errorColor()},
            {"filled button", t->onHighlightColor(), highlight},
            {"caution fill", t->onPendingCautionColor(), caution},
            {"caution text on the page", caution, t->baseBackgroundColor().value<QColor>()},
            {"caution text on a popup", caution, t->sidebarPopupColor().value<QColor>()},
        };
        const QColor page = t->baseBackgroundColor().value<QColor>();
        const QColor card = t->sidebarPopupColor().value<QColor>();
        // Each text colour stands beside the palette colour it must still resemble, as a text may
        // be made darker or lighter to be readable but must not change its hue.
        const struct
        {
            const char* what;
            QColor text;
            QColor palette;
        } shades[] = {
            {"sell", t->sellTextColor(), t->readSellColor()},
            {"buy", t->buyTextColor(), t->readBuyColor()},
            {"error", t->errorTextColor(), t->errorColor()},
            {"done", t->doneTextColor(), t->checksOkayDoneColor().value<QColor>()},
        };
        // pairs[0] is a reference to a const struct without a name; stripping both gives the plain
        // type a QList can hold. The five pairs are copied so that the shades can join them.
        QList<std::remove_cvref_t<decltype(pairs[0])>> all(std::begin(pairs), std::end(pairs));
        for (const auto& shade : shades) {
            // The same colour to the eye: the hue stays within a few degrees.
            const int drift = std::abs(shade.text.hslHue() - shade.palette.hslHue());
            // Hue is a circle of 360 degrees. For 358 and 2 the drift is 356, but 360 - 356 = 4 is
            // the real distance, and that passes.
            QVERIFY2(std::min(drift, 360 - drift) <= 6,
                     qPrintable(QStringLiteral("%1 text %2 is no shade of %3")
                                    .arg(QLatin1String(shade.what), shade.text.name(), shade.palette.name())));
            // Page and card have different colours, so each shade is measured on both: four shades
            // add eight entries to the five pairs, 13 in all.
            all.append({shade.what, shade.text, page});
            all.append({shade.what, shade.text, card});
        }
        for (const auto& pair : all) {
            // Comes before the ratio because an unset QColor reads as black and would give a
            // number that looks like a real result.
            QVERIFY2(pair.text.isValid() && pair.fill.isValid(), pair.what);
            const double ratio = Contrast::ratio(pair.text, pair.fill);
            // 4.5:1 is the WCAG level AA minimum for text of normal size. Two decimals are used
            // only in the message: a ratio of 4.496 fails although it is printed as 4.50.
            QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                                                  .arg(QLatin1String(pair.what), pair.text.name(), pair.fill.name())
                                                  .arg(ratio, 0, 'f', 2)));
        }
    }

    // Five digits get "ff" in front like a six-digit colour, giving ff12345, which is then read as
    // the number 0x0FF12345: alpha 0x0F, red 0xF1, green 0x23, blue 0x45. The result is nearly
    // transparent, and the test holds on to exactly that.
    void fiveDigitPaletteText()
    {
        ColorsResponse palette;
        palette.setText(ColorsResponse::baseBackground, QStringLiteral("#12345"));
        QCOMPARE(palette.baseBackgroundColor(), QColor::fromRgba(0x0FF12345));
        QCOMPARE(palette.baseBackgroundColor()->alpha(), 0x0F);
        // QColor itself knows the name "blue", but a palette text that is no hex number gives no
        // colour at all.
        palette.setText(ColorsResponse::baseBackground, QStringLiteral("blue"));
        QVERIFY(!palette.baseBackgroundColor());
        QCOMPARE(BaseThemeColors::darkColors().specialsPendingWaitingCautionColor(), QColor::fromRgba(0xFFF6921E));
    }
};

MIRVEX_TEST(TestThemeProvider)
#include "tst_theme_provider.moc"
