/*
 * Pins down how a kit is read from JSON and written back: which gaps are filled with built-in
 * values, which odd inputs are converted, and which make the reading throw. The small helpers turn
 * short texts into kits, and the tests then look at palettes, settings, translations, the complete
 * text form and the merging of colours. Default dates are relative to the current time, so the
 * class runs on the fixed clock.
 */
#include "core/base/clock.h"
#include "core/providers/theme_provider.h"
#include "fixed_clock_test.h"
#include "product/theme/base_theme_colors.h"
#include "product/theme/kit/kits_response.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;

namespace {

// JSON written with single quotes, which keeps the test texts free of escapes.
json::object obj(const char* text)
{
    // Every single quote becomes a double quote, so the values cannot contain an apostrophe. Text
    // that is not JSON, or whose top level is not an object, throws here, before the kit is
    // involved.
    return json::parse(QByteArray(text).replace('\'', '"').toStdString()).as_object();
}

// Exceptions pass through, which lets the tests check for kits that must be rejected.
KitsResponse kitFrom(const char* text)
{
    return KitsResponse::fromJson(obj(text));
}

// Gives the names in the order the kit holds them. That order is part of what palettes() checks,
// as built-in palettes are added after those that were sent.
QStringList paletteNames(const KitsResponse& kit)
{
    QStringList names;
    for (const auto& entry : kit.color)
        names << entry.first;
    return names;
}

} // namespace

// With the clock standing still, a date computed in the kit and one computed in the test can be
// compared for equality.
class TestKitsResponse : public test::FixedClockTest
{
    Q_OBJECT
private Q_SLOTS:
    // Goes through the cases of palettes sent and not sent, since the light one may appear as
    // "light" or "white" and the two are treated differently.
    void palettes()
    {
        const KitsResponse none = kitFrom("{}");
        QCOMPARE(paletteNames(none), (QStringList{"dark", "white"}));
        QCOMPARE(*none.palette(QStringLiteral("dark")), BaseThemeColors::darkColors());
        QCOMPARE(*none.palette(QStringLiteral("white")), BaseThemeColors::lightColors());

        // A dark palette with one colour is completed from the built-in one: the field label
        // colour is the kit's, the background is the built-in 0xFF202020.
        const KitsResponse darkOnly = kitFrom("{'color':{'dark':{'labels_fields':'#111111'}}}");
        QCOMPARE(darkOnly.palette(QStringLiteral("dark"))->labelsFieldsColor(), QColor::fromRgba(0xFF111111));
        QCOMPARE(darkOnly.palette(QStringLiteral("dark"))->baseBackgroundColor(), QColor::fromRgba(0xFF202020));

        // With "white" but no "light", the built-in light colours replace what was sent, so the
        // background #000001 does not survive. The missing dark palette is added at the end.
        const KitsResponse white = kitFrom("{'color':{'white':{'base_background':'#000001'}}}");
        QCOMPARE(paletteNames(white), (QStringList{"white", "dark"}));
        QCOMPARE(*white.palette(QStringLiteral("white")), BaseThemeColors::lightColors());

        // Once "light" is present it is the one that gets completed: its background stays #000001
        // and its label colour comes from the built-in palette. "white" then keeps its gaps.
        const KitsResponse both =
            kitFrom("{'color':{'light':{'base_background':'#000001'},'white':{'base_background':'#000002'}}}");
        QCOMPARE(paletteNames(both), (QStringList{"light", "white", "dark"}));
        QCOMPARE(both.palette(QStringLiteral("light"))->baseBackgroundColor(), QColor::fromRgba(0xFF000001));
        QCOMPARE(both.palette(QStringLiteral("light"))->labelsFieldsColor(), QColor::fromRgba(0xFFDFDFDF));
        QVERIFY(!both.palette(QStringLiteral("white"))->labelsFieldsColor()); // kept as sent
        QVERIFY_THROWS_EXCEPTION(std::exception, kitFrom("{'color':{'dark':'#fff'}}"));
    }

    // First the values of an empty kit, then those of one with unusual spellings and types.
    void defaultsAndSettings()
    {
        const KitsResponse kit = kitFrom("{}");
        QCOMPARE(kit.apiName, QStringLiteral("MIRVEX"));
        QCOMPARE(kit.nativeCurrency, QString());
        QVERIFY(kit.icons.empty());
        QVERIFY(kit.links.empty());
        QCOMPARE(kit.language(), Languages::en);
        QCOMPARE(kit.referralHistoryConfig.earningRate, 30);
        QCOMPARE(kit.referralHistoryConfig.distributorId, 1);
        QCOMPARE(kit.referralHistoryConfig.earningPeriod, 0);
        QCOMPARE(kit.referralHistoryConfig.minimumAmount, 1.0);
        QVERIFY(!kit.referralHistoryConfig.active);
        // 7,776,000 seconds are 90 days of 86,400 seconds. From the fixed 2024-05-01 12:00 UTC
        // this gives 2024-02-01 12:00 UTC.
        const QDateTime ninetyDaysAgo = Clock::now().addSecs(-7776000);
        QCOMPARE(kit.referralHistoryConfig.enabledDate, ninetyDaysAgo);
        QCOMPARE(kit.balanceHistoryConfig.dateEnabled, ninetyDaysAgo);

        const KitsResponse other =
            kitFrom("{'defaults':{'language':'FA'},'info':{'plan':'Enterprise'},"
                    "'referral_history_config':{'currency':'usdt'},'coin_customizations':{'btc':{'fee_markup':'0.5'},"
                    "'ETH':{'fee_markup':1}}}");
        // The language code is matched regardless of case.
        QCOMPARE(other.language(), Languages::fa);
        // The enterprise plan has nothing to upgrade to; a basic plan and a kit without any plan
        // both do.
        QVERIFY(!other.info.handleUpgrade());
        QVERIFY(kitFrom("{'info':{'plan':'basic'}}").info.handleUpgrade());
        QVERIFY(kit.info.handleUpgrade());
        QCOMPARE(other.referralHistoryConfig.formattedCurrency(), QStringLiteral("USDT"));
        // Two conversions at once: the markup was sent as the text "0.5", and the coin asked for
        // as "BTC" is found under the key "btc".
        QCOMPARE(other.feeMarkupValue(QStringLiteral("BTC")), 0.5);
        QCOMPARE(other.feeMarkupValue(QStringLiteral("ETH")), 0.0); // sent in upper case: not found
        // No coin at all gives a markup of zero, as does an unknown one.
        QCOMPARE(other.feeMarkupValue(std::nullopt), 0.0);
        // Text is accepted for a number only if it can be read as one; otherwise the whole kit is
        // rejected instead of falling back to the default.
        QVERIFY_THROWS_EXCEPTION(std::exception, kitFrom("{'referral_history_config':{'minimum_amount':'lots'}}"));
        QVERIFY_THROWS_EXCEPTION(std::exception, kitFrom("{'coin_customizations':{'btc':3}}"));
    }

    // Translations may arrive as an object keyed by language or as a list of entries, and the two
    // forms follow different rules.
    void strings()
    {
        const KitsResponse objectForm = kitFrom("{'strings':{'en':{'a':'1'},'fa':{'b':{'c':'2'}}}}");
        QCOMPARE(objectForm.strings.size(), 2);
        QCOMPARE(objectForm.strings.at(0).language, QStringLiteral("en"));
        QCOMPARE(objectForm.strings.at(1).language, QStringLiteral("fa"));
        // No default language was sent, so English is the current one and its entry is picked.
        QCOMPARE(objectForm.currentLangChanges()->changes, obj("{'a':'1'}"));
        // Key order as sent, not sorted.
        const KitsResponse reversed = kitFrom("{'strings':{'fa':{'b':'2'},'en':{'a':'1'},'De':{}}}");
        QCOMPARE(reversed.strings.size(), 3);
        QCOMPARE(reversed.strings.at(0).language, QStringLiteral("fa"));
        QCOMPARE(reversed.strings.at(1).language, QStringLiteral("en"));
        // The object form keeps the key's spelling, whereas the list form below turns "DE" into
        // "de".
        QCOMPARE(reversed.strings.at(2).language, QStringLiteral("De"));

        // Four items give three entries. The first has no language, so it becomes "ar" with the
        // whole item as its changes; the number 7 is dropped; the unknown "xx" becomes "ar" as
        // well.
        const KitsResponse listForm =
            kitFrom("{'strings':[{'x':'no language'},{'language':'DE','changes':{'k':'v'}},7,{'language':'xx'}]}");
        QCOMPARE(listForm.strings.size(), 3);
        QCOMPARE(listForm.strings.at(0).language, QStringLiteral("ar"));
        QCOMPARE(listForm.strings.at(0).changes, obj("{'x':'no language'}"));
        QCOMPARE(listForm.strings.at(1).language, QStringLiteral("de"));
        QCOMPARE(listForm.strings.at(1).changes, obj("{'k':'v'}"));
        QCOMPARE(listForm.strings.at(2).language, QStringLiteral("ar"));
        // The list has no English entry, so there are no changes for the current language.
        QVERIFY(!listForm.currentLangChanges());
        QVERIFY_THROWS_EXCEPTION(std::exception, kitFrom("{'strings':{'en':'text'}}"));
    }

    // Writes a nearly full kit as text and reads it back. Two values are known to change on the
    // way and are handled explicitly; the rest must be equal.
    void textFormRoundTrip()
    {
        // Mixes in values that need converting, such as a number among the market names, a maker
        // id sent as text and an unknown key.
        const KitsResponse kit = kitFrom(
            "{"
            "'logo_image':'logo.svg','native_currency':'usdt','valid_languages':'en,fa',"
            "'color':{'dark':{'base_background':'#101010'},'light':{},'sepia':{'base_footer':'#222222'}},"
            "'icons':{'dark':{'EXCHANGE_LOGO':'x.svg'}},'defaults':{'theme':'white','language':'en'},"
            "'links':{'helpdesk':'https://help.example','terms':''},"
            "'strings':{'en':{'k':'v'},'FA':{'k':{'n':'w'}}},"
            "'dust':{'quote':'usdt','spread':3,'maker_id':'7'},"
            "'info':{'name':'Ex','created_at':'2024-01-02T03:04:05.678Z','exchange_id':4,'active':true},"
            "'meta':{'pinned_markets':['btc-usdt',5],'default_sort':'change'},"
            "'balance_history_config':{'active':true,'currency':'usdt','date_enabled':'2024-03-01T00:00:00.000Z'},"
            "'referral_history_config':{'active':true,'earning_rate':'25','minimum_amount':2.5},"
            "'features':{'pro_trade':true,'chat':false},"
            "'coin_customizations':{'btc':{'symbol':'BTC','fullname':'Bitcoin','fee_markup':0.25}},"
            "'p2p_config':{'active':true},'ignored':1}");
        const KitsResponse back = KitsResponse::fromStringJson(kit.toStringJson());
        QCOMPARE(back.links, kit.links);
        QCOMPARE(back.coinCustomizations, kit.coinCustomizations);
        QCOMPARE(back.color, kit.color);
        // The number 5 in the list was turned into the text "5".
        QCOMPARE(back.meta.pinnedMarkets, (QStringList{"btc-usdt", "5"}));
        QCOMPARE(back.dust.makerId, std::optional<qint64>(7));
        QCOMPARE(back.strings.at(1).language, QStringLiteral("fa")); // upper case comes back lower
        QCOMPARE(back.info.createdAt, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC)); // seconds only
        // The expected kit is a copy with just the two known differences put in: "FA" becomes
        // "fa", and the creation time loses its .678 seconds. Comparing whole kits then also
        // covers fields that have no check of their own.
        KitsResponse expected = kit;
        expected.strings[1].language = QStringLiteral("fa");
        expected.info.createdAt = back.info.createdAt;
        QCOMPARE(back, expected);
        // Looks at the written text itself, as a round trip cannot show the key order.
        const json::object text = json::parse(kit.toStringJson().toStdString()).as_object();
        QStringList keys;
        for (const auto& kv : text)
            keys << QString::fromStdString(std::string(kv.key()));
        // The order is fixed and does not depend on the input: a description is written although
        // none was sent, and the unknown key "ignored" is gone.
        QCOMPARE(keys, (QStringList{"logo_image", "description", "native_currency", "valid_languages", "color", "icons",
                                    "defaults", "links", "strings", "api_name", "storedDate", "dust", "info", "meta",
                                    "balance_history_config", "referral_history_config", "features",
                                    "coin_customizations", "p2p_config"}));
        // A date that is not set is written as null and its key is kept.
        QVERIFY(text.at("storedDate").is_null());
        // The text is valid JSON, but a list at the top level is not a kit.
        QVERIFY_THROWS_EXCEPTION(std::exception, KitsResponse::fromStringJson(QStringLiteral("[1,2]")));
    }

    void colorsMergeAndJson()
    {
        ColorsResponse a;
        a.setText(ColorsResponse::baseFooter, QStringLiteral("#010101"));
        // The palette's own colours win and the argument fills the gaps: the footer stays #010101
        // and the label colour #191919 comes from the dark palette.
        const ColorsResponse merged = a.mergeWith(BaseThemeColors::darkColors());
        QCOMPARE(merged.text(ColorsResponse::baseFooter), std::optional<QString>(QStringLiteral("#010101")));
        QCOMPARE(merged.text(ColorsResponse::labelsFields), std::optional<QString>(QStringLiteral("#191919")));
        const json::object j = a.toJson();
        // One colour is set but 17 keys are written, the unset ones as null. Reading null back as
        // unset is what makes the comparison below succeed.
        QCOMPARE(j.size(), size_t(17));
        QVERIFY(j.at("labels_fields").is_null());
        QCOMPARE(ColorsResponse::fromJson(j), a);
        // A plain round trip through JSON with path, content and language filled in.
        const WriteLocalAsset asset{QStringLiteral("/p"), QStringLiteral("{}"), QStringLiteral("en")};
        QCOMPARE(WriteLocalAsset::fromJson(asset.toJson()), asset);
    }
};

MIRVEX_TEST(TestKitsResponse)
#include "tst_kits_response.moc"
