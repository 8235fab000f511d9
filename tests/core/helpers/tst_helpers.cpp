/*
 * Checks the small shared helpers: conversion of text to colours and enums, coin pairs, case and
 * null handling of strings, flattening of JSON maps, lists, hashing, debouncing, dates and link
 * opening. Most tests call a function and compare its result, with missing input tried beside
 * normal input. The debouncer and date tests also change the global Clock, whose time source and
 * interval scale are put back after each test. The date tests rely on the default locale set once
 * before the first test.
 */
#include "core/base/clock.h"
#include "core/helpers/code_helpers.h"
#include "core/helpers/date_extensions.h"
#include "core/helpers/debouncer.h"
#include "core/helpers/hasher.h"
#include "core/helpers/json_helpers.h"
#include "core/helpers/list_extensions.h"
#include "core/helpers/map_extensions.h"
#include "core/helpers/string_extensions.h"
#include "core/helpers/type_conversions.h"
#include "core/helpers/url_launcher_helper.h"
#include "core/helpers/widget_helpers.h"
#include "test_registry.h"

#include <QTest>
#include <QTimeZone>

using namespace mirvex;

namespace {

// Lets the tests write JSON with single quotes, so no key or value can hold an apostrophe of its
// own. The text is taken by value because replace() changes it in place. Malformed JSON, or JSON
// that isn't an object, throws and fails the calling test.
json::object object(QString text)
{
    return json::parse(text.replace(QLatin1Char('\''), QLatin1Char('"')).toStdString()).as_object();
}

enum class Lang
{
    en,
    de
};
// Handed to toEnum as the source of the names to match against; every value other than en is
// called "de".
QString name(Lang l)
{
    return l == Lang::en ? QStringLiteral("en") : QStringLiteral("de");
}

} // namespace

class TestHelpers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // English month names and the month-first "10/25/2024" in the date tests come from this
    // locale. Without it they would depend on the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Qt Test runs this after each test function and each data row, even after a failure, so a
    // fixed time or a shortened interval can't leak into the next test.
    void cleanup()
    {
        Clock::setNow({});
        Clock::setIntervalScale(1.0);
    }

    // Rows without a colour carry 0 in the last column, which toColor() doesn't compare.
    void toColor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("has");
        QTest::addColumn<uint>("argb");
        // Six digits carry no alpha, so ff is put in front; eight digits are read with the alpha
        // first.
        QTest::newRow("#RRGGBB is opaque") << "#1A2B3C" << true << 0xff1a2b3cu;
        QTest::newRow("#AARRGGBB keeps alpha") << "#80FF0000" << true << 0x80ff0000u;
        QTest::newRow("hex without #") << "1A2B3C" << false << 0u;
        // A decimal number is taken as the whole ARGB value: 123 is 0x7b, so its alpha is 0,
        // unlike the six-digit form, which is made opaque.
        QTest::newRow("decimal") << "123" << true << 0x0000007bu;
        QTest::newRow("own text form") << "0xff0066b4" << true << 0xff0066b4u;
        // A negative number wraps to 32 bits, so -1 has every bit set and gives opaque white.
        QTest::newRow("negative decimal") << "-1" << true << 0xffffffffu;
        QTest::newRow("not hex") << "#zz" << false << 0u;
        QTest::newRow("empty") << "" << false << 0u;
    }
    void toColor()
    {
        QFETCH(QString, text);
        QFETCH(bool, has);
        QFETCH(uint, argb);
        const auto c = TypeConversions::toColor(text);
        QCOMPARE(c.has_value(), has);
        // Without a value the dereference would be undefined, so the colour is read only where the
        // row expects one and the check above has confirmed it.
        if (has)
            QCOMPARE(c->rgba(), argb);
    }

    // Matches through the names that the passed function gives, ignoring case. An unknown name and
    // a missing one both give nullopt, so the caller can't tell them apart.
    void toEnum()
    {
        const QList<Lang> values{Lang::en, Lang::de};
        QCOMPARE(TypeConversions::toEnum(QStringLiteral("EN"), values, name), Lang::en);
        QCOMPARE(TypeConversions::toEnum(QStringLiteral("fr"), values, name), std::nullopt);
        QCOMPARE(TypeConversions::toEnum(std::nullopt, values, name), std::nullopt);
    }

    void pairCoins_data()
    {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("dash") << "BTC-USDT"
                              << "BTC"
                              << "USDT";
        QTest::newRow("slash") << "BTC/USDT"
                               << "BTC"
                               << "USDT";
        // The dash is looked for first: this splits into "A/B" and "C", not at the slash.
        QTest::newRow("dash before slash") << "A/B-C"
                                           << "A/B"
                                           << "C";
        // Without a separator the whole text counts as the second coin and the first is empty.
        QTest::newRow("none") << "BTC"
                              << ""
                              << "BTC";
    }
    void pairCoins()
    {
        QFETCH(QString, pair);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QCOMPARE(firstCoin(pair), first);
        QCOMPARE(secondCoin(pair), second);
    }

    void textCase()
    {
        // The rest of the text is lowered, later words included, so only the very first letter is
        // a capital.
        QCOMPARE(capitalize("hELLO wORLD"), QString("Hello world"));
        QCOMPARE(capitalize(""), QString(""));
        // Here only the first letter of a word changes. The other letters keep their case, which
        // is why "hELLO" becomes "HELLO", and both spaces between the words stay.
        QCOMPARE(capitalizeAllWords("hELLO  wORLD"), QString("HELLO  WORLD"));
        QCOMPARE(capitalizeAllWords(" a"), QString(" A"));
        QVERIFY(compareWithoutCase(QString("Usdt"), QString("USDT")));
        QVERIFY(!compareWithoutCase(std::nullopt, QString("x")));
        QVERIFY(!compareWithoutCase(QString("x"), std::nullopt));
        QVERIFY(searchContains("Bitcoin", "COIN"));
        // This overload takes the text to search in and returns a function that takes the part to
        // look for, ready to be passed on as a predicate.
        QVERIFY(containsIgnoreCase(QStringLiteral("Ethereum"))("ETH"));
        QVERIFY(startsWithIgnoreCase("Ethereum", "eTh"));
        QVERIFY(!startsWithIgnoreCase("Ethereum", "reum"));
    }

    // The word "null" in any case counts as no value for both functions. They differ on the empty
    // text, which only isNullEmpty accepts; a blank is a real value for both, and "nullable" shows
    // that the whole text must match.
    void nullTexts_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("nullString");
        QTest::addColumn<bool>("nullEmpty");
        QTest::newRow("none") << false << "" << true << true;
        QTest::newRow("empty") << true << "" << false << true;
        QTest::newRow("null") << true << "null" << true << true;
        QTest::newRow("NULL") << true << "NULL" << true << true;
        QTest::newRow("blank") << true << " " << false << false;
        QTest::newRow("word") << true << "nullable" << false << false;
    }
    void nullTexts()
    {
        QFETCH(bool, present);
        QFETCH(QString, text);
        QFETCH(bool, nullString);
        QFETCH(bool, nullEmpty);
        // The separate column is needed because an empty text and a missing one must give
        // different results.
        const std::optional<QString> value = present ? std::optional<QString>(text) : std::nullopt;
        QCOMPARE(isNullString(value), nullString);
        QCOMPARE(isNullEmpty(value), nullEmpty);
    }

    void stringValued()
    {
        // Keys of nested objects are joined with "_" and lowered, and "-" and "." turn into "_":
        // Home, then sub-title, becomes "home_sub_title".
        const auto nested = MapConverter::stringValued(object("{'Home': {'Title': 'x', 'sub-title': 'y'}, 'a.b': 1}"));
        QCOMPARE(nested, (QHash<QString, QString>{{"home_title", "x"}, {"home_sub_title", "y"}, {"a_b", "1"}}));

        // Lists are not walked into: they are written out as compact JSON under a single key. A
        // null becomes the text "null" and keeps its key.
        const auto lists = MapConverter::stringValued(object("{'A': {'B-c': [1, 2]}, 'x': null}"));
        QCOMPARE(lists, (QHash<QString, QString>{{"a_b_c", "[1,2]"}, {"x", "null"}}));

        // A double keeps its decimal point, so 1.0 is "1.0" and not "1".
        const auto values = MapConverter::stringValued(object("{'d': 1.0, 't': true, 'l': ['q', 2.5]}"));
        QCOMPARE(values, (QHash<QString, QString>{{"d", "1.0"}, {"t", "true"}, {"l", "[\"q\",2.5]"}}));

        // The file form: the same texts, in key order.
        const json::object file = MapConverter::stringValuedObject(object("{'z': 1.0, 'A': {'b': null}, 'c': [1]}"));
        // Comparing the serialised text also checks the order, which the QHash compares above
        // can't: z stays ahead of a_b, as in the input.
        QCOMPARE(json::serialize(file), std::string(R"({"z":"1.0","a_b":"null","c":"[1]"})"));
    }

    void stringValuedKeyRules()
    {
        // "__" is collapsed in one pass before "-" becomes "_"; a later entry wins.
        const auto flat =
            MapConverter::stringValued(object("{'a___b': 1, 'a-_b': 2, 'K.1': 'x', 'k_1': 'y'}"), QStringLiteral("P"));
        // "a___b" has one pair collapsed and becomes "a__b". "a-_b" has no pair until its hyphen
        // turns, so it also ends as "a__b", and its 2 replaces the 1. In the same way "K.1" and
        // "k_1" meet, and "y" wins.
        QCOMPARE(flat, (QHash<QString, QString>{{"p_a__b", "2"}, {"p_k_1", "y"}}));
    }

    void safeMaps()
    {
        const json::object map = object("{'n': '5', 'i': 5}");
        QCOMPARE(safeGet(&map, "n"), json::value("5"));
        QCOMPARE(safeGet(&map, "missing"), std::nullopt);
        // The map is passed by pointer, and a null pointer reads like a missing key.
        QCOMPARE(safeGet(nullptr, "n"), std::nullopt);
        // The stored type has to match: the text "5" is not converted to a number.
        QCOMPARE(safeTypedGet<qint64>(&map, "n"), std::nullopt);
        QCOMPARE(safeTypedGet<qint64>(&map, "i"), qint64(5));
        QCOMPARE(safeTypedGet<QString>(&map, "n"), QString("5"));
    }

    void lists()
    {
        // The wanted entry is found without regard to case and keeps its own spelling at the
        // front.
        QCOMPARE(ListHelpers::placeFirstSort({"b", "USD", "a"}, "usd"), (QStringList{"USD", "a", "b"}));
        const QStringList input{"b", "B", "usd", "a"};
        // The rest is sorted with regard to case, so "B" comes before "a". The check after this
        // one shows that the caller's list stays as it was.
        QCOMPARE(ListHelpers::placeFirstSort(input, "USD"), (QStringList{"usd", "B", "a", "b"}));
        QCOMPARE(input, (QStringList{"b", "B", "usd", "a"}));

        QCOMPARE(safeFirst(QList<int>{}), std::nullopt);
        QCOMPARE(safeLast(QList<int>{1, 2}), 2);
        QCOMPARE(safeMin(QList<double>{3, -1, 2}), -1.0);
        // An empty list has no smallest or largest value, so nullopt comes back instead of a
        // made-up number.
        QCOMPARE(safeMax(QList<double>{}), std::nullopt);
        QCOMPARE(toUpperCase({"btc", "Eth"}), (QStringList{"BTC", "ETH"}));
        QVERIFY(containsIgnoreCase(QStringList{"btc"}, QString("BTC")));
        QVERIFY(!containsIgnoreCase(QStringList{"btc"}, std::nullopt));
    }

    void jsonListDecoder()
    {
        QCOMPARE(JsonHelpers::jsonListDecoder<QString>(QString("[\"BTC-USDT\",\"ETH-USDT\"]")),
                 (QList<QString>{"BTC-USDT", "ETH-USDT"}));
        QCOMPARE(JsonHelpers::jsonListDecoder<QString>(std::nullopt), std::nullopt);
        // Valid JSON that isn't a list gives nullopt without the log message that broken JSON
        // causes.
        QCOMPARE(JsonHelpers::jsonListDecoder<QString>(QString("{}")), std::nullopt);
        // Has to be set before the call that logs. The pattern is tied to the start only, because
        // the rest is the parser's own wording, and the test fails if the message doesn't come.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^EXCEPTION: While decoding a list from a json:\n"));
        QCOMPARE(JsonHelpers::jsonListDecoder<QString>(QString("[not json")), std::nullopt);
        // An element of the wrong type is not turned into nullopt: the exception reaches the
        // caller.
        QVERIFY_THROWS_EXCEPTION(std::exception, (void)JsonHelpers::jsonListDecoder<QString>(QString("[1]")));
    }

    // The fixed numbers pin the algorithm itself: a change that still gave equal lists equal
    // hashes would fail here. No input gives 0, and swapping two inputs changes the result.
    void hasher()
    {
        QCOMPARE(Hasher::getHashCode({}), 0u);
        QCOMPARE(Hasher::getHashCode({1, 2}), 93096440u);
        QCOMPARE(Hasher::getHashCode({2, 1}), 405401106u);
        QCOMPARE(Hasher::getHashCode({0xffffffffu}), 97342612u);
    }

    void uniqueCode()
    {
        // The anchors make the match cover the whole code, so a seventh character would fail as
        // well as a missing one.
        static const QRegularExpression form("^[A-Za-z0-9]{6}$");
        for (int i = 0; i < 20; ++i)
            QVERIFY(form.match(CodeHelpers::generateUniqueCode()).hasMatch());
    }

    void debouncerRunsOnlyTheLast()
    {
        // Shrinks the waiting time to a fiftieth, so that the test doesn't sit through the real
        // delay.
        Clock::setIntervalScale(0.02);
        Debouncer debouncer;
        QList<int> ran;
        // No events are handled between these calls, so each one is made while the call before it
        // is still waiting.
        debouncer.call([&] { ran.append(1); });
        debouncer.call([&] { ran.append(2); });
        debouncer.call([&] { ran.append(3); });
        QVERIFY(debouncer.isPending());
        // Runs the event loop until the list matches. Comparing the whole list also shows that 1
        // and 2 did not run earlier.
        QTRY_COMPARE(ran, QList<int>{3});
        QVERIFY(!debouncer.isPending());
    }

    void disposedDebouncerNeverRuns()
    {
        Clock::setIntervalScale(0.02);
        // Declared outside the block because the callbacks hold a reference to it and must not
        // outlive it.
        bool ran = false;
        {
            Debouncer owner;
            owner.call([&] { ran = true; });
            owner.dispose();
            QVERIFY(!owner.isPending());
            owner.call([&] { ran = true; });
        } // destroyed with a pending call
        // A call made after it has run: the destroyed one's time has passed.
        bool laterRan = false;
        Debouncer later;
        later.call([&] { laterRan = true; });
        QTRY_VERIFY(laterRan);
        // Checked after the wait above; asked straight after the block, it would pass even if a
        // callback were still due.
        QVERIFY(!ran);
    }

    void localDates()
    {
        const QDateTime now(QDate(2024, 10, 25), QTime(8, 5, 9, 500), Qt::LocalTime);
        // Holds a copy of the moment, so the calls below without an argument all read the same
        // time.
        Clock::setNow([now] { return now; });
        // The half second is dropped, not rounded up to 08:05:10.
        QCOMPARE(convertDefault(), QString("2024-10-25 08:05:09"));
        QCOMPARE(ymd(), QString("2024-10-25"));
        QCOMPARE(hms(), QString("08:05:09"));
        QCOMPARE(yMMMdHm(), QString("25 Oct - 08:05"));
        // A UTC value is shown in local time.
        QCOMPARE(convertDefault(now.toUTC()), QString("2024-10-25 08:05:09"));
        // Days are compared in local time. In a zone ten hours ahead, 09:05 is 23:05 of the day
        // before in UTC, and the two still count as one day.
        QVERIFY(dmyEquals(now, now.addSecs(3600).toUTC()));
        QVERIFY(!dmyEquals(now, now.addDays(1)));
        QVERIFY(!dmyEquals(now, std::nullopt));
    }

    void unconvertedDates()
    {
        // These functions don't move a value to local time, so the expected texts hold on a
        // machine in any time zone.
        const QDateTime utc(QDate(2024, 10, 25), QTime(8, 5, 9, 500), QTimeZone::utc());
        const QDateTime east(QDate(2024, 10, 25), QTime(10, 0, 0, 5), QTimeZone(3600));
        QCOMPARE(utcString(utc), QString("2024-10-25T08:05:09.500Z"));
        // The two ISO forms turn the value into UTC: 10:00 at one hour ahead becomes 09:00.
        // fullDate below prints the same value with its own 10:00.
        QCOMPARE(jsDate(east), QString("2024-10-25T09:00:00.005Z"));
        QCOMPARE(fullDate(east), QString("2024-10-25 – 10:00:00"));
        QCOMPARE(dMMMY(utc), QString("Oct 25, 2024"));
        QCOMPARE(dMMM(utc), QString("Oct 25"));
        QCOMPARE(yMd(utc), QString("10/25/2024"));
        // Skeletons follow the default locale.
        QCOMPARE(formatDateSkeleton(utc, "yMd", QLocale(QLocale::German, QLocale::Germany)), QString("25.10.2024"));
    }

    void rtl_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("rtl");
        QTest::newRow("ar") << "ar" << true;
        QTest::newRow("fa") << "fa" << true;
        // A region after the language doesn't change the direction.
        QTest::newRow("ar_EG") << "ar_EG" << true;
        QTest::newRow("en") << "en" << false;
        QTest::newRow("mn") << "mn" << false;
    }
    void rtl()
    {
        QFETCH(QString, locale);
        QFETCH(bool, rtl);
        QCOMPARE(WidgetHelpers::isDirectionRTL(QLocale(locale)), rtl);
    }

    // Both kinds of unusable input, a missing text and one with a space in the host and a broken
    // percent code, give false. The log message is expected for the missing one.
    void urlLauncherRefusesBadUrls()
    {
        QTest::ignoreMessage(QtDebugMsg, "ERROR[URL_LAUNCHER] => Given url is null.");
        QVERIFY(!UrlLauncherHelper::launch(std::nullopt));
        QVERIFY(!UrlLauncherHelper::launch(QString("http://exa mple.com/%zz")));
        // Only web and mail links reach the system's handlers.
        QVERIFY(!UrlLauncherHelper::launch(QString("file:///etc/passwd")));
    }
};

MIRVEX_TEST(TestHelpers)

#include "tst_helpers.moc"
