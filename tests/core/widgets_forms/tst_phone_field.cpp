/*
 * Checks the phone country table, the lookups on it, the number state built from it and the QML
 * field that shows that state. The plain tests call `phoneCountries()`, `phoneCountryRow()` and
 * `extractCountryName()` directly or drive a `PhoneFieldState`, which takes a country code first
 * and then judges and formats numbers for it. The others load `CustomizedPhoneField` in a fresh
 * `QmlFixture`, send input and read its properties and signals back. Slots ending in `_data` fill
 * the rows that Qt Test feeds to the slot of the same name, one call for each row. The order of
 * the table matters throughout, since a dialling code shared by several places resolves by
 * position.
 */
#include "core/widgets/phone/phone_country.h"
#include "core/widgets/phone/phone_field_state.h"
#include "qml_fixture.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace mirvex;

namespace {

// Flag buttons on screen below the item.
qsizetype visibleFlags(QQuickItem* item)
{
    // The item itself counts too, not just what lies below it. `isVisible()` is the effective
    // state, so a button inside a hidden parent adds nothing.
    qsizetype n = item->objectName() == QLatin1String("flagsButton") && item->isVisible() ? 1 : 0;
    // This walks the visual tree and not the QObject tree. Delegates made by a `Repeater` are
    // visual children of its parent item, so this walk reaches them.
    for (QQuickItem* child : item->childItems())
        n += visibleFlags(child);
    return n;
}

} // namespace

class TestPhoneField : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The order is pinned as well as the content, because `extractCountryName()` lets the last
    // fitting row win. Moving GB before GG, or US behind VI, would change the name reported for a
    // shared code.
    void tableHasTheFixedRowsInOrder()
    {
        // The codes are mostly sorted by country name and not by code, so GB and US stand near the
        // end. Adjacent literals are joined into one string, which is why each line but the last
        // ends in a space: without it two codes would merge into one entry.
        const QStringList expected =
            QStringLiteral(
                "AF AX AL DZ AS AD AO AI AQ AG AR AM AW AU AT AZ BS BH BD BB BY BE BZ BJ BM BT BO BA BW BV BR IO BN BG "
                "BF BI KH CM CA CV KY CF TD CL CN CX CC CO KM CG CD CK CR CI HR CU CY CZ DK DJ DM DO EC EG SV GQ ER EE "
                "ET FK FO FJ FI FR GF PF TF GA GM GE DE GH GI GR GL GD GP GU GT GG GN GW GY HT HM VA HN HK HU IS IN ID "
                "IR IQ IE IM IL IT JM JP JE JO KZ KE KI KP KR XK KW KG LA LV LB LS LR LY LI LT LU MO MK MG MW MY MV ML "
                "MT MH MQ MR MU YT MX FM MD MC MN ME MS MA MZ MM NA NR NP NL AN NC NZ NI NE NG NU NF MP NO OM PK PW PS "
                "PA PG PY PE PH PN PL PT PR QA RO RU RW RE BL SH KN LC MF PM VC WS SM ST SA SN RS SC SL SG SK SI SB SO "
                "ZA SS GS ES LK SD SR SJ SZ SE CH SY TW TJ TZ TH TL TG TK TO TT TN TR TM TC TV UG UA AE GB US UY UZ VU "
                "VE VN VG VI WF YE ZM ZW")
                .split(QLatin1Char(' '));
        const auto rows = phoneCountries();
        // The size is compared before the codes, so a missing or added row shows up as a plain
        // count. The cast is there because `QCOMPARE` wants the same type on both sides.
        QCOMPARE(rows.size(), size_t(246));
        QStringList codes;
        for (const PhoneCountry& c : rows) {
            codes << c.isoCode;
            // Each row must allow between 4 and 15 digits, with the minimum no larger than the
            // maximum. AX with 6 to 10 and AQ with 6 to 6 both pass. The ISO code is the failure
            // message, since the loop would not otherwise tell which row broke the rule.
            QVERIFY2(c.minDigits >= 4 && c.maxDigits <= 15 && c.minDigits <= c.maxDigits, qPrintable(c.isoCode));
        }
        QCOMPARE(codes, expected);
    }

    // Numbering data from libphonenumber, names from ICU; places without a numbering plan keep theirs.
    void rowsFromTheLibraries_data()
    {
        // Dialling codes are stored as bare digits, without the plus sign. The lengths count the
        // national number only, so SG with 8 and 8 stands for eight digits after 65.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dial");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        // A row with a real range: six to ten digits are accepted, while the other rows here have
        // one fixed length.
        QTest::newRow("AX") << "AX"
                            << "Åland Islands"
                            << "358" << 6 << 10;
        QTest::newRow("PR") << "PR"
                            << "Puerto Rico"
                            << "1" << 10 << 10;
        QTest::newRow("GG") << "GG"
                            << "Guernsey"
                            << "44" << 10 << 10;
        QTest::newRow("SG") << "SG"
                            << "Singapore"
                            << "65" << 8 << 8;
        QTest::newRow("XK") << "XK"
                            << "Kosovo"
                            << "383" << 8 << 8;
        QTest::newRow("AQ without plan") << "AQ"
                                         << "Antarctica"
                                         << "672" << 6 << 6;
        QTest::newRow("AN without plan") << "AN"
                                         << "Netherlands Antilles"
                                         << "599" << 8 << 8;
    }
    void rowsFromTheLibraries()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, dial);
        QFETCH(int, min);
        QFETCH(int, max);
        // The lookup may find nothing, so it is checked before it is dereferenced. `QVERIFY`
        // leaves the slot on failure, which keeps the comparisons below from reading an empty
        // result.
        const auto row = phoneCountryRow(code);
        QVERIFY(row);
        QCOMPARE(row->name, name);
        QCOMPARE(row->dialCode, dial);
        QCOMPARE(row->minDigits, min);
        QCOMPARE(row->maxDigits, max);
    }

    // The last row whose code starts the number and whose lengths hold the rest wins: shared codes resolve to the
    // last of their rows.
    void countryNameOfANumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        // Taking 65 off leaves 91234567, which is eight digits and fits the fixed length of the
        // Singapore row.
        QTest::newRow("Singapore") << "+6591234567"
                                   << "Singapore";
        // After 44 come ten digits, which the Guernsey row would hold as well. GB stands behind GG
        // in the table, so its name is the one returned.
        QTest::newRow("shared +44: last row") << "+447911123456"
                                              << "United Kingdom";
        // After 1 come ten digits, which fits PR and US too. VI follows both in the table and
        // wins, although 202 is an area code of the mainland. The result is therefore a matter of
        // table order and not of area codes.
        QTest::newRow("shared +1: last row") << "+12025550123"
                                             << "U.S. Virgin Islands";
        // Seven digits remain after 65 where the row wants eight. The prefix alone is not enough,
        // and the answer is an empty string.
        QTest::newRow("one digit short") << "+659123456"
                                         << "";
        QTest::newRow("one digit long") << "+65912345678"
                                        << "";
        // The same digits as in the first row, but the plus sign is required for a match.
        QTest::newRow("without plus") << "6591234567"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void countryNameOfANumber()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QCOMPARE(extractCountryName(number), name);
    }

    // libphonenumber's example mobile numbers validate and format; a length off by one does not.
    void numbersOfTenCountries_data()
    {
        // `number` is the national part as typed into the field, `e164` the same number with plus
        // sign and dialling code, and `wrongLength` a variant that must be refused. Both
        // directions are covered: the SG variant is too short with seven digits, the GB one too
        // long with eleven.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("e164");
        QTest::addColumn<QString>("wrongLength");
        QTest::newRow("SG") << "SG"
                            << "81234567"
                            << "+6581234567"
                            << "8123456";
        QTest::newRow("US") << "US"
                            << "2015550123"
                            << "+12015550123"
                            << "201555012";
        QTest::newRow("GB") << "GB"
                            << "7400123456"
                            << "+447400123456"
                            << "74001234567";
        // The refused variant has nine digits against the eleven of the valid number. The field
        // test for Germany below types the same nine digits first and expects the same message.
        QTest::newRow("DE") << "DE"
                            << "15123456789"
                            << "+4915123456789"
                            << "151234567";
        QTest::newRow("FR") << "FR"
                            << "612345678"
                            << "+33612345678"
                            << "6123456789";
        QTest::newRow("IN") << "IN"
                            << "8123456789"
                            << "+918123456789"
                            << "812345678";
        QTest::newRow("JP") << "JP"
                            << "9012345678"
                            << "+819012345678"
                            << "901234567";
        QTest::newRow("BR") << "BR"
                            << "11961234567"
                            << "+5511961234567"
                            << "1196123456";
        QTest::newRow("AU") << "AU"
                            << "412345678"
                            << "+61412345678"
                            << "4123456789";
        QTest::newRow("NG") << "NG"
                            << "8021234567"
                            << "+2348021234567"
                            << "802123456";
        QTest::newRow("ZA") << "ZA"
                            << "711234567"
                            << "+27711234567"
                            << "7112345678";
        QTest::newRow("MX") << "MX"
                            << "2221234567"
                            << "+522221234567"
                            << "222123456";
        QTest::newRow("TR") << "TR"
                            << "5012345678"
                            << "+905012345678"
                            << "501234567";
    }
    void numbersOfTenCountries()
    {
        QFETCH(QString, code);
        QFETCH(QString, number);
        QFETCH(QString, e164);
        QFETCH(QString, wrongLength);
        // The country has to be set before any number is judged, because lengths, example and
        // dialling code all come from it.
        PhoneFieldState state;
        state.setCountryCode(code);
        // The state's own example must equal the number in the row. The checks that follow thus
        // also prove that a suggested example is accepted by the validation.
        QCOMPARE(state.exampleNumber(), number);
        // No value means the number is valid; a value is the message to show. An empty string
        // would not compare equal to `std::nullopt`.
        QCOMPARE(state.validationMessage(number), std::nullopt);
        QCOMPARE(state.formatted(number), e164);
        // `phoneNumberFor()` gives an optional result that is empty only for some states, such as
        // a country without a row. For these countries it must hold a value, and its full form
        // must agree with `formatted()`.
        QCOMPARE(state.phoneNumberFor(number)->completeNumber(), e164);
        QCOMPARE(state.validationMessage(wrongLength),
                 std::optional<QString>(QStringLiteral("Invalid Mobile Number!")));
        // A refused number formats to an empty string, so no half-built number with a dialling
        // code gets out.
        QCOMPARE(state.formatted(wrongLength), QString());
    }

    // A number of the right length that is no number of the country.
    void rightLengthButNoNumber()
    {
        PhoneFieldState state;
        state.setCountryCode(QStringLiteral("SG"));
        // Eight digits pass the length check for SG, so the refusal has to come from the check
        // against the numbering plan.
        QCOMPARE(state.validationMessage(QStringLiteral("11234567")),
                 std::optional<QString>(QStringLiteral("Invalid Mobile Number!")));
        // A place without a numbering plan checks the length only.
        state.setCountryCode(QStringLiteral("AQ"));
        // The AQ row allows 6 to 6 digits: 123456 is accepted as it stands, and 12345 is refused
        // for being one short.
        QCOMPARE(state.validationMessage(QStringLiteral("123456")), std::nullopt);
        QCOMPARE(state.validationMessage(QStringLiteral("12345")),
                 std::optional<QString>(QStringLiteral("Invalid Mobile Number!")));
    }

    void flags()
    {
        // The German flag is an emoji made of two regional indicator characters. AN has none and
        // yields an empty string, which `countryListWithFlags()` relies on to leave such rows out.
        QCOMPARE(phoneCountryRow(QStringLiteral("DE"))->flag, QStringLiteral("🇩🇪"));
        QCOMPARE(phoneCountryRow(QStringLiteral("AN"))->flag, QString());
    }

    void countryFromCodeLookups()
    {
        QCOMPARE(countryFromCode(QStringLiteral("RU"))->name, QStringLiteral("Russia"));
        // An unknown code still gives a country: the code serves as name and as dialling code,
        // with 0 to 10 digits allowed. Callers therefore cannot take a returned value as proof
        // that the table has a row.
        const auto unknown = countryFromCode(QStringLiteral("ZZ"));
        QVERIFY(unknown);
        QCOMPARE(unknown->name, QStringLiteral("ZZ"));
        QCOMPARE(unknown->dialCode, QStringLiteral("ZZ"));
        QCOMPARE(unknown->minDigits, 0);
        QCOMPARE(unknown->maxDigits, 10);
        // The text "null" is treated like a missing code and gives no country, unlike ZZ above,
        // which gets the stand-by entry.
        QVERIFY(!countryFromCode(QStringLiteral("null")));
        QVERIFY(!countryFromCode(std::nullopt));
    }

    void numberReport()
    {
        PhoneFieldState state;
        state.setCountryCode(QStringLiteral("US"));
        const auto number = state.phoneNumberFor(QStringLiteral("2025550123"));
        QVERIFY(number);
        // The report carries the plus sign inside `countryCode`, as "+1", while the table stores
        // "1". `completeNumber()` joins it to the digits without a separator.
        QCOMPARE(number->completeNumber(), QStringLiteral("+12025550123"));
        QCOMPARE(number->toString(),
                 QStringLiteral("PhoneNumber(countryISOCode: US, countryCode: +1, number: 2025550123)"));
    }

    void pickedCountryWithoutRowFails()
    {
        PhoneFieldState state;
        // EH is not among the codes of the table. The state then counts as having a country and as
        // unsupported at once, so both flags must be asked to tell this case from no country at
        // all.
        state.setCountryCode(QStringLiteral("EH"));
        QVERIFY(state.hasCountry());
        QVERIFY(state.unsupportedCountry());
        // Nothing to report with an empty code, and no number counts as valid.
        QVERIFY(!state.phoneNumberFor(QStringLiteral("123")));
        // Even an empty number gets the message here, because there are no lengths by which it
        // could pass.
        QCOMPARE(state.validationMessage(QString()), std::optional<QString>(QStringLiteral("Invalid Mobile Number!")));

        test::QmlFixture f;
        QVERIFY(f.load("CustomizedPhoneField { width: 500; countryCode: \"EH\" }"));
        auto* input = f.root->findChild<QQuickItem*>(QString(), Qt::FindChildrenRecursively);
        Q_UNUSED(input);
        // The field mirrors the state: with no row there is no flag button, and the message is
        // present before anything is typed.
        QVERIFY(!f.find("flagsButton")->isVisible());
        QCOMPARE(f.root->property("validationMessage").toString(), QStringLiteral("Invalid Mobile Number!"));
    }

    void noCountryPicked()
    {
        test::QmlFixture f;
        QVERIFY(f.load("CustomizedPhoneField { width: 500; enabled: false }"));
        QVERIFY(!f.find("flagsButton")->isVisible());
        QVERIFY(!f.find("counter")->isVisible());
        // Without a country the message stays empty. This is the difference from a picked country
        // that has no row, where the message shows at once.
        QCOMPARE(f.root->property("validationMessage").toString(), QString());
    }

    void germanyFieldBlocksTheTwelfthDigit()
    {
        test::QmlFixture f;
        QVERIFY(f.load(R"(
Rectangle {
    color: "#14161F"
    property alias field: phone
    CustomizedPhoneField {
        id: phone
        x: 40; y: 40; width: 560
        countryCode: "DE"
        exampleNumber: "1512 3456789"
    }
}
)"));
        // The root is the rectangle, so the field is reached through the alias. The rectangle
        // gives the field a dark ground for the grabbed pictures.
        auto* phone = qvariant_cast<QQuickItem*>(f.root->property("field"));
        QVERIFY(phone);
        // The signal is declared in QML on a type C++ knows only as `QQuickItem`, hence the text
        // form of the signature. The argument has to be spelled with its namespace to match.
        QSignalSpy changed(phone, SIGNAL(changed(mirvex::PhoneNumber)));
        QVERIFY(f.find("flagsButton")->isVisible());
        QCOMPARE(f.find("dialCode")->property("text").toString(), QStringLiteral("+49"));

        f.click(phone, {100, 20});
        // Typed in steps: nine digits are refused, two more make the eleven of 15123456789 and
        // clear the message, and a twelfth is dropped so that the text stays as it was.
        f.type(QStringLiteral("151234567"));
        QCOMPARE(phone->property("validationMessage").toString(), QStringLiteral("Invalid Mobile Number!"));
        QVERIFY(!f.grabber->grab(QStringLiteral("phone_field_germany_invalid")).isEmpty());
        f.type(QStringLiteral("89"));
        QCOMPARE(phone->property("validationMessage").toString(), QString());
        f.type(QStringLiteral("0"));
        QCOMPARE(phone->property("text").toString(), QStringLiteral("15123456789"));

        // The signal may come after the last key has been handled, so the test waits for it. Only
        // the latest report is read, since each accepted digit may have sent one of its own.
        QTRY_VERIFY(!changed.isEmpty());
        const auto last = changed.last().first().value<PhoneNumber>();
        QCOMPARE(last.countryISOCode, QStringLiteral("DE"));
        QCOMPARE(last.countryCode, QStringLiteral("+49"));
        QCOMPARE(last.number, QStringLiteral("15123456789"));
        QVERIFY(!f.grabber->grab(QStringLiteral("phone_field_germany")).isEmpty());
    }

    // Fields of many countries, each with its flag and dialling code.
    void countryListWithFlags()
    {
        QStringList codes;
        for (const PhoneCountry& c : phoneCountries()) {
            // Takes the first 48 rows that have a flag, which fills twelve lines of the four
            // columns.
            if (!c.flag.isEmpty() && codes.size() < 48)
                codes << c.isoCode;
        }
        test::QmlFixture f;
        QVERIFY(f.load(R"(
Rectangle {
    id: page
    color: "#14161F"
    property var codes: []
    Grid {
        x: 16; y: 16
        columns: 4
        spacing: 8
        Repeater {
            model: page.codes
            CustomizedPhoneField {
                required property string modelData
                width: 300
                countryCode: modelData
            }
        }
    }
}
)"));
        // The list starts empty and is set after loading, so the `Repeater` creates its fields
        // only now.
        f.root->setProperty("codes", codes);
        // Waits until each field shows its flag button before the picture is taken. A single
        // country without a visible button keeps the count below 48 and fails the test.
        QTRY_COMPARE(visibleFlags(f.root), codes.size());
        QVERIFY(!f.grabber->grab(QStringLiteral("phone_field_country_list")).isEmpty());
    }
};

MIRVEX_TEST(TestPhoneField)
#include "tst_phone_field.moc"
