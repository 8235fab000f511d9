#include "core/widgets/phone/phone_country.h"
#include "core/widgets/phone/phone_field_state.h"
#include "qml_fixture.h"
#include "test_registry.h"

#include <QMap>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;

class TestPhoneField : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tableHasTheFixedRowsInOrder()
    {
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
        QCOMPARE(rows.size(), size_t(246));
        QStringList codes;
        QMap<QString, QStringList> byDial;
        for (const PhoneCountry& c : rows) {
            codes << c.isoCode;
            byDial[c.dialCode] << c.isoCode;
            QVERIFY2(c.minDigits >= 4 && c.maxDigits <= 15 && c.minDigits <= c.maxDigits, qPrintable(c.isoCode));
        }
        QCOMPARE(codes, expected);

        QMap<QString, QStringList> shared;
        for (auto it = byDial.cbegin(); it != byDial.cend(); ++it) {
            if (it.value().size() > 1)
                shared.insert(it.key(), it.value());
        }
        const QMap<QString, QStringList> expectedShared{
            {"1", {"CA", "DO", "US"}},   {"7", {"KZ", "RU"}},         {"44", {"GG", "IM", "JE", "GB"}},
            {"47", {"BV", "NO", "SJ"}},  {"61", {"AU", "CX", "CC"}},  {"64", {"NZ", "PN"}},
            {"262", {"TF", "YT", "RE"}}, {"358", {"AX", "FI"}},       {"500", {"FK", "GS"}},
            {"590", {"GP", "BL", "MF"}}, {"672", {"AQ", "HM", "NF"}},
        };
        QCOMPARE(shared, expectedShared);
    }

    void tellingRows_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dial");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::newRow("AX") << "AX"
                            << "Åland Islands"
                            << "358" << 15 << 15;
        QTest::newRow("AS") << "AS"
                            << "American Samoa"
                            << "1684" << 7 << 7;
        QTest::newRow("DE") << "DE"
                            << "Germany"
                            << "49" << 9 << 13;
        QTest::newRow("GN") << "GN"
                            << "Guinea"
                            << "224" << 8 << 9;
        QTest::newRow("MU") << "MU"
                            << "Mauritius"
                            << "230" << 7 << 8;
        QTest::newRow("NG") << "NG"
                            << "Nigeria"
                            << "234" << 10 << 11;
        QTest::newRow("PR") << "PR"
                            << "Puerto Rico"
                            << "1939" << 15 << 15;
        QTest::newRow("GG") << "GG"
                            << "Guernsey"
                            << "44" << 6 << 6;
        QTest::newRow("BO") << "BO"
                            << "Bolivia, Plurinational State of bolivia"
                            << "591" << 8 << 8;
        QTest::newRow("RE") << "RE"
                            << "Reunion"
                            << "262" << 9 << 9;
    }
    void tellingRows()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, dial);
        QFETCH(int, min);
        QFETCH(int, max);
        const auto row = phoneCountryRow(code);
        QVERIFY(row);
        QCOMPARE(row->name, name);
        QCOMPARE(row->dialCode, dial);
        QCOMPARE(row->minDigits, min);
        QCOMPARE(row->maxDigits, max);
    }

    void flags()
    {
        QCOMPARE(phoneCountryRow(QStringLiteral("DE"))->flag, QStringLiteral("🇩🇪"));
        QCOMPARE(phoneCountryRow(QStringLiteral("AN"))->flag, QString());
    }

    void countryFromCodeLookups()
    {
        QCOMPARE(countryFromCode(QStringLiteral("RU"))->name, QStringLiteral("Russia"));
        const auto unknown = countryFromCode(QStringLiteral("ZZ"));
        QVERIFY(unknown);
        QCOMPARE(unknown->name, QStringLiteral("ZZ"));
        QCOMPARE(unknown->dialCode, QStringLiteral("ZZ"));
        QCOMPARE(unknown->minDigits, 0);
        QCOMPARE(unknown->maxDigits, 10);
        QVERIFY(!countryFromCode(QStringLiteral("null")));
        QVERIFY(!countryFromCode(std::nullopt));
    }

    void germanyLengths_data()
    {
        QTest::addColumn<int>("digits");
        QTest::addColumn<bool>("valid");
        QTest::newRow("8") << 8 << false;
        QTest::newRow("9") << 9 << true;
        QTest::newRow("13") << 13 << true;
        QTest::newRow("14") << 14 << false;
        QTest::newRow("empty") << 0 << true;
    }
    void germanyLengths()
    {
        QFETCH(int, digits);
        QFETCH(bool, valid);
        PhoneFieldState state;
        state.setCountryCode(QStringLiteral("DE"));
        const auto message = state.validationMessage(QString(digits, QLatin1Char('1')));
        QCOMPARE(!message.has_value(), valid);
        if (message)
            QCOMPARE(*message, QStringLiteral("Invalid Mobile Number!"));
    }

    void numberReport()
    {
        PhoneFieldState state;
        state.setCountryCode(QStringLiteral("US"));
        const auto number = state.phoneNumberFor(QStringLiteral("2025550123"));
        QVERIFY(number);
        QCOMPARE(number->completeNumber(), QStringLiteral("+12025550123"));
        QCOMPARE(number->toString(),
                 QStringLiteral("PhoneNumber(countryISOCode: US, countryCode: +1, number: 2025550123)"));
    }

    void pickedCountryWithoutRowFails()
    {
        PhoneFieldState state;
        state.setCountryCode(QStringLiteral("EH"));
        QVERIFY(state.hasCountry());
        QVERIFY(state.unsupportedCountry());
        // Nothing to report with an empty code, and no number counts as valid.
        QVERIFY(!state.phoneNumberFor(QStringLiteral("123")));
        QCOMPARE(state.validationMessage(QString()), std::optional<QString>(QStringLiteral("Invalid Mobile Number!")));

        test::QmlFixture f;
        QVERIFY(f.load("CustomizedPhoneField { width: 500; countryCode: \"EH\" }"));
        auto* input = f.root->findChild<QQuickItem*>(QString(), Qt::FindChildrenRecursively);
        Q_UNUSED(input);
        QVERIFY(!f.find("flagsButton")->isVisible());
        QCOMPARE(f.root->property("validationMessage").toString(), QStringLiteral("Invalid Mobile Number!"));
    }

    void noCountryPicked()
    {
        test::QmlFixture f;
        QVERIFY(f.load("CustomizedPhoneField { width: 500; enabled: false }"));
        QVERIFY(!f.find("flagsButton")->isVisible());
        QVERIFY(!f.find("counter")->isVisible());
        QCOMPARE(f.root->property("validationMessage").toString(), QString());
    }

    void germanyFieldBlocksTheFourteenthDigit()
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
        auto* phone = qvariant_cast<QQuickItem*>(f.root->property("field"));
        QVERIFY(phone);
        QSignalSpy changed(phone, SIGNAL(changed(mirvex::PhoneNumber)));
        QVERIFY(f.find("flagsButton")->isVisible());
        QCOMPARE(f.find("dialCode")->property("text").toString(), QStringLiteral("+49"));

        auto* input = phone->findChild<QQuickItem*>(QString());
        Q_UNUSED(input);
        f.click(phone, {100, 20});
        f.type(QStringLiteral("15123456"));
        QCOMPARE(phone->property("validationMessage").toString(), QStringLiteral("Invalid Mobile Number!"));
        QVERIFY(!f.grabber->grab(QStringLiteral("phone_field_germany_invalid")).isEmpty());
        f.type(QStringLiteral("7"));
        QCOMPARE(phone->property("validationMessage").toString(), QString());
        f.type(QStringLiteral("89012"));
        QCOMPARE(phone->property("text").toString(), QStringLiteral("15123456789012").left(13));
        QCOMPARE(phone->property("text").toString().size(), 13);
        QCOMPARE(phone->property("validationMessage").toString(), QString());

        QTRY_VERIFY(!changed.isEmpty());
        const auto last = changed.last().first().value<PhoneNumber>();
        QCOMPARE(last.countryISOCode, QStringLiteral("DE"));
        QCOMPARE(last.countryCode, QStringLiteral("+49"));
        QCOMPARE(last.number, phone->property("text").toString());
        QVERIFY(!f.grabber->grab(QStringLiteral("phone_field_germany")).isEmpty());
    }
};

MIRVEX_TEST(TestPhoneField)
#include "tst_phone_field.moc"
