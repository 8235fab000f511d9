/*
 * Checks the decimal type through its conversions from and to text and double, its rounding to a
 * fixed number of digits and its division. The wider cases are tables: Qt Test calls the slot with
 * the _data suffix first, then runs the slot of the same name once per row, and QFETCH reads that
 * row's columns by name. The slots share no state, so each can run alone.
 */
#include "core/base/decimal.h"
#include "test_registry.h"

#include <QTest>

using mirvex::Decimal;

class TestDecimal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("plain");
        QTest::newRow("integer") << "12" << true << "12";
        QTest::newRow("negative fraction") << "-0.50" << true << "-0.5";
        QTest::newRow("leading dot") << ".5" << true << "0.5";
        QTest::newRow("exponent") << "1e-8" << true << "0.00000001";
        QTest::newRow("upper exponent") << "1.2E3" << true << "1200";
        QTest::newRow("letters") << "abc" << false << "";
        QTest::newRow("lone dot") << "." << false << "";
        QTest::newRow("empty") << "" << false << "";
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, plain);
        const auto d = Decimal::parse(text);
        // A failed QCOMPARE returns from the slot, so an unexpectedly empty result stops here and
        // is not dereferenced below. For invalid rows the plain column is not compared.
        QCOMPARE(d.has_value(), valid);
        if (valid)
            QCOMPARE(d->toString(), plain);
    }

    void exactFromDouble()
    {
        // The shortest round-trip text is what is read, so 0.1 + 0.2 is exactly 0.3.
        const Decimal sum = *Decimal::fromDouble(0.1) + *Decimal::fromDouble(0.2);
        QCOMPARE(sum, *Decimal::parse(QStringLiteral("0.3")));
        QVERIFY(!Decimal::fromDouble(std::numeric_limits<double>::infinity()));
        // Large whole numbers too: not the binary value 557142857142857170944.
        QCOMPARE(*Decimal::fromDouble(5.571428571428572e20), *Decimal::parse(QStringLiteral("557142857142857200000")));
    }

    void fixed_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("digits");
        // The mode is stored as an int and cast back in fixed(); QFETCH must ask for the very type
        // the column was declared with.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("floor") << "1234.5678" << 2 << int(Decimal::Rounding::Floor) << "1234.56";
        QTest::newRow("half up") << "1234.5678" << 2 << int(Decimal::Rounding::HalfUp) << "1234.57";
        // Half up sends a tie away from zero: -2.5 becomes -3, not -2.
        QTest::newRow("half up negative") << "-2.5" << 0 << int(Decimal::Rounding::HalfUp) << "-3";
        // Floor goes towards minus infinity, so cutting digits can increase the magnitude of a
        // negative value: -1.001 at two digits is -1.01, not -1.00.
        QTest::newRow("floor negative") << "-1.001" << 2 << int(Decimal::Rounding::Floor) << "-1.01";
        // toFixed keeps the zeros up to the asked digit count, where toString drops them, as
        // "-0.50" to "-0.5" in parse_data shows.
        QTest::newRow("pads") << "0.5" << 3 << int(Decimal::Rounding::Floor) << "0.500";
        QTest::newRow("small") << "0.0001" << 4 << int(Decimal::Rounding::Floor) << "0.0001";
    }
    void fixed()
    {
        QFETCH(QString, value);
        QFETCH(int, digits);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        QCOMPARE(Decimal::parse(value)->toFixed(digits, Decimal::Rounding(mode)), expected);
    }

    void toDouble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        // 0.1, 43250.17 and 1e-8 sit below their nearest double: cutting the binary expansion misses it.
        QTest::newRow("0.3") << "0.3" << 0.3;
        QTest::newRow("0.1") << "0.1" << 0.1;
        QTest::newRow("price") << "43250.17" << 43250.17;
        QTest::newRow("negative") << "-0.7" << -0.7;
        QTest::newRow("tiny") << "1e-8" << 1e-8;
        QTest::newRow("huge") << "123456789012345678901234567890" << 123456789012345678901234567890.0;
        QTest::newRow("exact") << "2.5" << 2.5;
        QTest::newRow("zero") << "0" << 0.0;
    }
    void toDouble()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(Decimal::parse(text)->toDouble(), expected);
    }

    // The tie is passed as a long long because a double literal could not hold 9007199254740993;
    // its neighbours are 9007199254740992 and 9007199254740994.
    void toDoubleOfAFractionIsTheNearest()
    {
        // 2/3 = 0.6666…; the nearest double is the one the compiler gives for 2.0 / 3.0.
        QCOMPARE(Decimal(2).dividedBy(Decimal(3))->toDouble(), 2.0 / 3.0);
        QCOMPARE((-*Decimal(1).dividedBy(Decimal(3))).toDouble(), -1.0 / 3.0);
        // A tie (2^53 + 1) goes to the even neighbour.
        QCOMPARE(Decimal(9007199254740993LL).toDouble(), 9007199254740992.0);
    }

    void divisionByZeroGivesNothing()
    {
        // Division returns an optional that is empty for a zero divisor, so a caller has to check
        // it before dereferencing.
        QVERIFY(!Decimal(1).dividedBy(Decimal(0)));
        QCOMPARE(Decimal(1).dividedBy(Decimal(3))->toString(5), QStringLiteral("0.33333"));
        QCOMPARE(Decimal::parse(QStringLiteral("0.0001"))->scale(), 4);
    }
};

MIRVEX_TEST(TestDecimal)
#include "tst_decimal.moc"
