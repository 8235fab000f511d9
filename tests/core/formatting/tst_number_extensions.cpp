/*
 * Pins down how amounts, prices and percentages are cut, rounded, grouped and written as text, and
 * how the arithmetic helpers treat missing or non-finite operands. Most slots compare fixed inputs
 * with fixed expected results, many of them through _data tables that Qt Test feeds row by row.
 * One slot has no expected texts: it runs a large generated sample through the fast functions and
 * their exact counterparts and demands equal results. A change to the fast path should therefore
 * keep both the tables and that comparison passing.
 */
#include "core/helpers/number_extensions.h"
#include "test_registry.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using mirvex::NumberExtensions;
using mirvex::ValueStringOptions;

namespace {

// The int columns cannot hold an empty optional, so this stands in for it. It must stay a number
// that no row uses as a real digit count; 0 and 25 are both real inputs here.
constexpr int kNone = -1000; // "no value" in the data tables

// Turns a table cell into the optional the formatter takes, so that "no digit" and "digit 0" reach
// it as different inputs.
std::optional<int> opt(int v)
{
    return v == kNone ? std::nullopt : std::optional<int>(v);
}

// Values the fast formatter must agree on with the exact one: the edge cases of the number texts, values on
// and next to every cut (x.xx5, x.999…), prices and amounts as the order book carries them, and random
// doubles over the whole range the screens show.
std::vector<double> formattingSample()
{
    // Several of these literals have a nearest double just below the written value. 4.35 is held
    // as about 4.3499999999999996, so flooring the binary value at two digits would give 4.34,
    // while its shortest text gives 4.35. The values around 100000000 sit where valueString starts
    // to drop the fraction, and the infinities and NaN reach the non-finite path.
    std::vector<double> out{0.0,
                            -0.0,
                            0.1,
                            0.2,
                            0.3,
                            1.0 / 3,
                            2.5,
                            0.125,
                            2.345,
                            -2.345,
                            1234.5,
                            -1234.5,
                            0.999,
                            1e-7,
                            1e-8,
                            5e-9,
                            123,
                            1e21,
                            1e22,
                            -1e-12,
                            150000000.129,
                            100000000,
                            100000000.5,
                            99999999.999999999,
                            123456789.123456789,
                            1.123456789012,
                            0.000000015,
                            9.999999999,
                            -9.999999999,
                            4.35,
                            1.005,
                            0.045,
                            1e-300,
                            1.7e308,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    // The fixed seed makes the engine produce the same sequence in each run, so a failing value
    // turns up again when the test is repeated with the same standard library.
    std::mt19937_64 rng(2024);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> exponent(-12, 22);
    std::uniform_int_distribution<int> places(0, 10);
    std::uniform_int_distribution<long long> mantissa(0, 99999999999LL);
    // Each pass adds five values, so the loop contributes 10,000 on top of the hand-picked ones.
    // The order of the draws matters for repeating a run: an extra draw shifts all later values.
    for (int i = 0; i < 2000; ++i) {
        // A random double of any magnitude, and its negative.
        const double r = unit(rng) * std::pow(10.0, exponent(rng));
        out.push_back(r);
        out.push_back(-r);
        // A short decimal, as prices and sizes are, and one just at a cut: ….5 and ….9 in the last place.
        const double shortValue = static_cast<double>(mantissa(rng)) / std::pow(10.0, places(rng));
        // Dividing a whole number by a power of ten gives the short decimal: mantissa 4325017 with
        // 2 places is 43250.17.
        out.push_back(shortValue);
        out.push_back(-shortValue);
        // The place is drawn afresh here, so the added 5 need not follow the last digit of
        // shortValue. A draw of 2 adds 5 * 10^-3, that is 0.005, which lands on a two-digit
        // rounding tie if shortValue has at most two places.
        out.push_back(shortValue + 5 * std::pow(10.0, -places(rng) - 1));
    }
    return out;
}

} // namespace

class TestNumberExtensions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The rows set one option at a time against the plain case: floor to coinDigit, strip trailing
    // zeros, group by thousands. The columns carry kNone for an option that is not set.
    void valueString_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digit");
        QTest::addColumn<int>("minFraction");
        QTest::addColumn<bool>("isRound");
        QTest::addColumn<bool>("forceFormat");
        QTest::addColumn<QString>("expected");
        QTest::newRow("floored to digit") << 1234.5678 << 2 << kNone << false << false << "1,234.56";
        QTest::newRow("rounded to digit") << 1234.5678 << 2 << kNone << true << false << "1,234.57";
        QTest::newRow("trailing zeros go") << 0.1 << 8 << kNone << false << false << "0.1";
        // Without a digit the text keeps at most eight fraction digits, and the rest is cut:
        // .56789123456 becomes .56789123.
        QTest::newRow("no digit: full precision")
            << 1234.56789123456 << kNone << kNone << false << false << "1,234.56789123";
        // The fraction is cut, not rounded, so 123456789.9 does not become 123,456,790.
        QTest::newRow("above 1e8 loses fraction") << 123456789.9 << kNone << kNone << false << false << "123,456,789";
        QTest::newRow("negative keeps its sign") << -1234.5 << 2 << kNone << false << false << "-1,234.5";
        // Flooring goes towards minus infinity for negative values too: -1.234 lies between -1.24
        // and -1.23, and the lower one is written.
        QTest::newRow("negative floors down") << -1.234 << 2 << kNone << false << false << "-1.24";
        QTest::newRow("negative below thousand") << -123.0 << 2 << kNone << false << false << "-123";
        QTest::newRow("digit 25 cut to 20") << 0.5 << 25 << kNone << false << false << "0.5";
        // Zero does not mean "no fraction" here. It falls back to the eight-digit default, so a
        // caller cannot use digit 0 to get a whole number.
        QTest::newRow("digit 0 counts as none") << 1.123456789012 << 0 << kNone << false << false << "1.12345678";
        // The larger of the two counts wins: digit 2 with minFraction 4 gives four digits, and
        // digit 5 with minFraction 2 in the next row stays at five.
        QTest::newRow("minFraction raises") << 1.23456 << 2 << 4 << false << false << "1.2345";
        QTest::newRow("minFraction never lowers") << 1.23456 << 5 << 2 << false << false << "1.23456";
        // With no coin digit, minFraction replaces the eight-digit default: three digits are
        // written, not eight.
        QTest::newRow("minFraction alone") << 1.23456 << kNone << 3 << false << false << "1.234";
        // Neither forceFormat nor a digit of 2 brings the fraction back for a value this large;
        // .129 is dropped whole.
        QTest::newRow("forceFormat above 1e8") << 150000000.129 << 2 << kNone << false << true << "150,000,000";
        QTest::newRow("zero") << 0.0 << 2 << kNone << false << false << "0";
        // The sign of negative zero must not reach the text, or an empty amount would read "-0".
        QTest::newRow("negative zero") << -0.0 << 2 << kNone << false << false << "0";
        QTest::newRow("NaN reads 0") << std::numeric_limits<double>::quiet_NaN() << 2 << kNone << false << false << "0";
    }
    void valueString()
    {
        QFETCH(double, value);
        QFETCH(int, digit);
        QFETCH(int, minFraction);
        QFETCH(bool, isRound);
        QFETCH(bool, forceFormat);
        QFETCH(QString, expected);
        ValueStringOptions o;
        // opt() turns kNone into an empty optional; passing the raw cell would ask the formatter
        // for -1000 digits.
        o.coinDigit = opt(digit);
        o.minFraction = opt(minFraction);
        o.isRound = isRound;
        o.forceFormat = forceFormat;
        QCOMPARE(NumberExtensions::valueString(value, o), expected);
    }

    // A missing value is written as "0", not as an empty text. The percent variant neither scales
    // by 100 nor adds a sign, and it cuts to two digits by default: 12.3456 reads 12.34.
    void missingValueReadsZero()
    {
        QCOMPARE(NumberExtensions::valueString(std::nullopt), QStringLiteral("0"));
        // fraction applies when there is no coin digit
        QCOMPARE(NumberExtensions::valueStringPercent(12.3456), QStringLiteral("12.34"));
    }

    // This helper works on text that is already written out. It groups the whole part, strips
    // trailing zeros of the fraction and, when a count is given, cuts the fraction to it.
    void thousandComma_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fraction");
        QTest::addColumn<QString>("expected");
        QTest::newRow("groups and strips") << "1234567.8900" << kNone << "1,234,567.89";
        // A cut, not a rounding: .89 at one digit is .8, where rounding would give .9.
        QTest::newRow("cuts to fraction") << "1234567.8900" << 1 << "1,234,567.8";
        QTest::newRow("whole") << "1000.000" << kNone << "1,000";
        QTest::newRow("short") << "100" << kNone << "100";
        // The whole part may be empty, and no zero is put in front of the point.
        QTest::newRow("leading point") << ".5" << kNone << ".5";
        QTest::newRow("empty") << "" << kNone << "";
        QTest::newRow("never rounds") << "0.999" << 2 << "0.99";
        // The minus sign must not count as a digit when the groups are formed, or this would read
        // "-,123". The six-digit row checks the same at the next group boundary.
        QTest::newRow("negative three digits") << "-123" << kNone << "-123";
        QTest::newRow("negative four digits") << "-1234" << kNone << "-1,234";
        QTest::newRow("negative six digits") << "-123456.5" << kNone << "-123,456.5";
    }
    void thousandComma()
    {
        QFETCH(QString, text);
        QFETCH(int, fraction);
        QFETCH(QString, expected);
        QCOMPARE(NumberExtensions::thousandComma(text, opt(fraction)), expected);
    }

    // One table serves two helpers; the op column picks which one a row calls.
    void textHelpers_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dtz fraction") << "dtz"
                                      << "12.3400"
                                      << "12.34";
        QTest::newRow("dtz whole") << "dtz"
                                   << "12.000"
                                   << "12";
        QTest::newRow("dtz grouped") << "dtz"
                                     << "1,000.50"
                                     << "1,000.5";
        QTest::newRow("dtz no point") << "dtz"
                                      << "100"
                                      << "100";
        QTest::newRow("dtz trailing zeros of whole") << "dtz"
                                                     << "100.00"
                                                     << "100";
        // The limit is inclusive: exactly 1000 is already shortened, and the one decimal stays
        // even when it is zero.
        QTest::newRow("withK thousand") << "withK"
                                        << "1000"
                                        << "1.0K";
        QTest::newRow("withK rounds") << "withK"
                                      << "12345.6"
                                      << "12.3K";
        // Below 1000 the text comes back as it went in, with both decimals.
        QTest::newRow("withK below") << "withK"
                                     << "999.99"
                                     << "999.99";
        // The size is not judged by magnitude, so -5000 stays as it is although 5000 would be
        // shortened.
        QTest::newRow("withK negative") << "withK"
                                        << "-5000"
                                        << "-5000";
        QTest::newRow("withK not a number") << "withK"
                                            << "abc"
                                            << "abc";
    }
    void textHelpers()
    {
        QFETCH(QString, op);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // An op other than "dtz" runs withK, so a third helper needs its own branch here.
        const QString got =
            op == QLatin1String("dtz") ? NumberExtensions::deleteTrailingZeros(text) : NumberExtensions::withK(text);
        QCOMPARE(got, expected);
    }

    // The trailing zeros of the last number in the text go, with the point before them; the rest of the text
    // stays as it is, odd inputs included.
    void deleteTrailingZeros_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Keeps each case on one line. The text parameters are QString to match the column type,
        // because a streamed value must have the type its column was declared with.
        const auto row = [](const char* name, const QString& text, const QString& expected) {
            QTest::newRow(name) << text << expected;
        };
        row("zero with fraction zeros", QStringLiteral("0.000"), QStringLiteral("0"));
        row("negative zero", QStringLiteral("-0.000"), QStringLiteral("-0"));
        row("single zero fraction", QStringLiteral("0.0"), QStringLiteral("0"));
        // With no point in the text the zeros belong to the whole number, so nothing is removed.
        row("whole number without point", QStringLiteral("100"), QStringLiteral("100"));
        row("fraction zeros", QStringLiteral("1.2300"), QStringLiteral("1.23"));
        row("negative fraction", QStringLiteral("-0.10"), QStringLiteral("-0.1"));
        row("zero inside the fraction", QStringLiteral("10.10"), QStringLiteral("10.1"));
        row("exponent without point", QStringLiteral("1e-7"), QStringLiteral("1e-7"));
        // The zero after the point stays because a digit, the 7 of the exponent, follows later on
        // the same line.
        row("exponent after zeros", QStringLiteral("1.0e-7"), QStringLiteral("1.0e-7"));
        // The helper looks at characters, not at the number's value. The text has a point, and no
        // digit follows the final 0, so that 0 goes even though it belongs to the exponent.
        row("exponent ending in zero", QStringLiteral("1.5e10"), QStringLiteral("1.5e1"));
        row("grouped", QStringLiteral("1,000.50"), QStringLiteral("1,000.5"));
        // The zeros before a closing point have no digit after them either, so they go while the
        // point stays. A point is removed when it stands directly before removed zeros, as in
        // "12.000".
        row("point at the end", QStringLiteral("100."), QStringLiteral("1."));
        row("zero and point", QStringLiteral("0."), QStringLiteral("."));
        row("point alone", QStringLiteral("."), QStringLiteral("."));
        row("points before zeros", QStringLiteral("1..00"), QStringLiteral("1"));
        // All characters are removed here. The result may be a null or an empty QString, since the
        // two compare equal.
        row("only points and zeros", QStringLiteral("..0"), QString());
        row("fraction only", QStringLiteral(".000"), QString());
        // Just the last run goes: the first zeros still have digits behind them.
        row("two points", QStringLiteral("1.00.00"), QStringLiteral("1.00"));
        row("unit after", QStringLiteral("12.00 BTC"), QStringLiteral("12 BTC"));
        row("percent after", QStringLiteral("12.3400%"), QStringLiteral("12.34%"));
        row("letter between zeros", QStringLiteral("1.00a0"), QStringLiteral("1.00a"));
        row("letter after zeros", QStringLiteral("0.00x"), QStringLiteral("0x"));
        // The search for a later digit ends at a line feed, so the 3 on the next line does not
        // protect the zero. In the row below, each line is trimmed by itself.
        row("digit on the next line", QStringLiteral("1.20\n3"), QStringLiteral("1.2\n3"));
        row("zeros on both lines", QStringLiteral("1.20\n3.0"), QStringLiteral("1.2\n3"));
        // A carriage return does not end the search, so the 5 behind it still counts and the text
        // stays unchanged.
        row("carriage return is no line end", QStringLiteral("1.0\r5"), QStringLiteral("1.0\r5"));
        row("carriage return at the end", QStringLiteral("1.0\r"), QStringLiteral("1\r"));
        // Only ASCII digits count as digits after the zeros.
        row("other script digit after", QStringLiteral("5.00\u0663"), QStringLiteral("5\u0663"));
        row("empty", QString(), QString());
    }
    void deleteTrailingZeros()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(NumberExtensions::deleteTrailingZeros(text), expected);
    }

    void exactArithmetic()
    {
        // Operands enter through their shortest round-trip texts, so no binary noise survives.
        QCOMPARE(NumberExtensions::safeSum(0.1, 0.2), 0.3);
        QCOMPARE(NumberExtensions::safeSum(0.05, 0.05), 0.1);
        QCOMPARE(NumberExtensions::safeMultiply(1.1, 3), 3.3);
        QCOMPARE(NumberExtensions::safeSub(0.3, 0.1), 0.2);
        QCOMPARE(NumberExtensions::safeDiv(1, 3), 1.0 / 3.0);
        // The Str variants return display text, hence the comma, while safeSub returns a double.
        QCOMPARE(NumberExtensions::safeSubStr(1234.5, 0.25), QStringLiteral("1,234.25"));
        // The default factor is 100: 0.12345 becomes 12.345, and the tie at two digits rounds up
        // to 12.35.
        QCOMPARE(NumberExtensions::safeMultiplyStr(0.12345), QStringLiteral("12.35"));
        QCOMPARE(NumberExtensions::safeMultiplyStr(1), QStringLiteral("100"));
        // Small values are written out in full; the exponent form that a shortest text may use
        // does not appear.
        QCOMPARE(NumberExtensions::toSafeString(1e-7), QStringLiteral("0.0000001"));
        QCOMPARE(NumberExtensions::toSafeString(12.50), QStringLiteral("12.5"));
        // A missing value reads "null" here, unlike the "0" of valueString, so the two are not
        // interchangeable for display.
        QCOMPARE(NumberExtensions::toSafeString(std::nullopt), QStringLiteral("null"));
    }

    // The helpers return a plain double and have no way to report an error. An absent, infinite or
    // NaN operand counts as 0, and the calculation goes on with the other one.
    void missingOrBadOperandsCountAsZero()
    {
        const double inf = std::numeric_limits<double>::infinity();
        // A zero divisor gives 0, not infinity; a missing divisor counts as zero and so ends the
        // same way.
        QCOMPARE(NumberExtensions::safeDiv(5, 0), 0.0);
        QCOMPARE(NumberExtensions::safeDiv(5, std::nullopt), 0.0);
        QCOMPARE(NumberExtensions::safeDiv(std::nullopt, 4), 0.0);
        QCOMPARE(NumberExtensions::safeSum(std::nullopt, 2.5), 2.5);
        // The infinity is replaced rather than carried through: 0 + 2.5 is 2.5.
        QCOMPARE(NumberExtensions::safeSum(inf, 2.5), 2.5);
        QCOMPARE(NumberExtensions::safeMultiply(std::numeric_limits<double>::quiet_NaN(), 2), 0.0);
        QCOMPARE(NumberExtensions::flooredValue(std::nullopt, 2), 0.0);
    }

    void roundingAndFlooring()
    {
        QCOMPARE(NumberExtensions::roundedValue(2.5, 0), 2.0); // no fraction digits: floored
        QCOMPARE(NumberExtensions::roundedValue(2.7, 0), 2.0);
        // 0.125 is exact in binary, so this is a true tie, and it goes up to 0.13.
        QCOMPARE(NumberExtensions::roundedValue(0.125, 2), 0.13);
        QCOMPARE(NumberExtensions::roundedValue(2.345, 2), 2.35);
        // Ties go away from zero, which makes the result mirror that of 2.345.
        QCOMPARE(NumberExtensions::roundedValue(-2.345, 2), -2.35);
        QCOMPARE(NumberExtensions::roundedValue(std::numeric_limits<double>::infinity()), 0.0);
        QCOMPARE(NumberExtensions::flooredValue(-1.234, 2), -1.24);
        // A negative digit count works to the left of the point: -2 floors to whole hundreds, so
        // 1234.5678 gives 1200.
        QCOMPARE(NumberExtensions::flooredValue(1234.5678, -2), 1200.0);
        QCOMPARE(NumberExtensions::formatNumber(-0.123456789), -0.12345679);
        // The numeric form drops the fraction of a value above 100000000, just as the text form
        // does.
        QCOMPARE(NumberExtensions::formatNumber(100000000.5), 100000000.0);
    }

    // Counts the fraction digits of the value as written without an exponent: 1e-7 is 0.0000001
    // and has seven. Whole numbers and a missing value have none.
    void digitNum()
    {
        QCOMPARE(NumberExtensions::digitNum(1e-7), 7);
        QCOMPARE(NumberExtensions::digitNum(0.25), 2);
        QCOMPARE(NumberExtensions::digitNum(100.0), 0);
        QCOMPARE(NumberExtensions::digitNum(123), 0);
        QCOMPARE(NumberExtensions::digitNum(std::nullopt), 0);
    }

    void fixedTextVariants()
    {
        QCOMPARE(NumberExtensions::toStringAsFixedAndFloored(1234.5678, 3), QStringLiteral("1,234.567"));
        // With no digit count, all four decimals survive, and the variant leaves out the grouping
        // comma.
        QCOMPARE(NumberExtensions::toStringAsFixedAndFlooredWithoutComma(1234.5678), QStringLiteral("1234.5678"));
        QCOMPARE(NumberExtensions::toStringAsFixedAndRounded(1234.5678, 3), QStringLiteral("1,234.568"));
        // Zero digits floors even in the rounding variant, as roundedValue does: rounding half up
        // would give 1235.
        QCOMPARE(NumberExtensions::toStringAsFixedAndRoundedWithoutComma(1234.5, 0), QStringLiteral("1234"));
        QCOMPARE(NumberExtensions::toStringAsFixedWithoutComma(std::nullopt, 2), QStringLiteral("0"));
        QCOMPARE(NumberExtensions::toStringAsFixedHelper(1234.5, 2), QStringLiteral("1,234.5"));
        // The K form applies from 1000 upwards and keeps one decimal: 12345.67891 / 1000 is
        // 12.34567891, written 12.3K.
        QCOMPARE(NumberExtensions::toStringAsFixedAndRoundedWithK(12345.67891), QStringLiteral("12.3K"));
        QCOMPARE(NumberExtensions::valueStringWithoutComma(1e-7), QStringLiteral("0.0000001"));
        // fixed pads with zeros up to the digit count instead of stripping them, and it too drops
        // the sign of negative zero.
        QCOMPARE(NumberExtensions::fixed(-0.0, 2), QStringLiteral("0.00"));
    }

    void largeAndLongValuesReadAsTyped_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("expected");
        // Seven integer digits and ten places print more digits than a double holds.
        QTest::newRow("floored large, no noise above") << "floorPlain" << 1297860.1 << 10 << "1297860.1";
        QTest::newRow("floored large, no noise below") << "floorPlain" << 1207909.4 << 10 << "1207909.4";
        QTest::newRow("floored grouped") << "floor" << 1297860.1 << 10 << "1,297,860.1";
        QTest::newRow("rounded large") << "roundPlain" << 1207909.4 << 10 << "1207909.4";
        QTest::newRow("fixed helper large") << "helper" << 1297860.1 << 10 << "1,297,860.1";
        QTest::newRow("fixed plain large") << "plain" << 1207909.4 << 12 << "1207909.4";
        // The value is short as text, so the missing places are filled with zeros. Printing twelve
        // places from the binary value would show digits nobody typed.
        QTest::newRow("fixed pads from the text") << "fixed" << 456789.3 << 12 << "456789.300000000000";
        QTest::newRow("value string, no digit") << "value" << 1297860.1 << -1 << "1,297,860.1";
        QTest::newRow("coin of 18 decimals") << "value" << 0.1 << 18 << "0.1";
        // The sum of the two doubles has 0.30000000000000004 as its shortest text. That is 17
        // decimals, so a digit count of 18 shows all of them.
        QTest::newRow("coin of 18 decimals, long") << "value" << 0.1 + 0.2 << 18 << "0.30000000000000004";
        // At 16 digits the closing 4 is cut, the remaining zeros are stripped, and 0.3 is left.
        QTest::newRow("coin of 16 decimals, floored") << "value" << 0.1 + 0.2 << 16 << "0.3";
        QTest::newRow("huge whole") << "value" << 1e22 << 2 << "10,000,000,000,000,000,000,000";
    }
    // Amounts are written from their shortest round-trip text: a large amount or a coin with many decimals never
    // shows the binary expansion, and a floored amount never reads above the value.
    void largeAndLongValuesReadAsTyped()
    {
        QFETCH(QString, op);
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(QString, expected);
        QString got;
        if (op == QLatin1String("floorPlain"))
            got = NumberExtensions::toStringAsFixedAndFlooredWithoutComma(value, digits);
        else if (op == QLatin1String("floor"))
            got = NumberExtensions::toStringAsFixedAndFloored(value, digits);
        else if (op == QLatin1String("roundPlain"))
            got = NumberExtensions::toStringAsFixedAndRoundedWithoutComma(value, digits);
        else if (op == QLatin1String("helper"))
            got = NumberExtensions::toStringAsFixedHelper(value, digits);
        else if (op == QLatin1String("plain"))
            got = NumberExtensions::toStringAsFixedWithoutComma(value, digits);
        else if (op == QLatin1String("fixed"))
            got = NumberExtensions::fixed(value, digits);
        else {
            ValueStringOptions o;
            // This table marks "no digit" with a negative count, not with kNone.
            o.coinDigit = digits < 0 ? std::nullopt : std::optional<int>(digits);
            got = NumberExtensions::valueString(value, o);
            // The exact function must meet the same expected text. This ties both paths to a fixed
            // result, where fastFormatterMatchesExact just compares them with each other.
            QCOMPARE(NumberExtensions::valueStringExact(value, o), expected);
        }
        QCOMPARE(got, expected);
    }

    // The rows hold option sets and no expected text: the exact functions supply the reference for
    // each sample value.
    void fastFormatterMatchesExact_data()
    {
        QTest::addColumn<int>("digit");
        QTest::addColumn<int>("minFraction");
        QTest::addColumn<bool>("isRound");
        QTest::addColumn<bool>("forceFormat");
        QTest::newRow("no digit") << kNone << kNone << false << false;
        QTest::newRow("price digit 2") << 2 << kNone << false << false;
        QTest::newRow("amount digit 8") << 8 << kNone << false << false;
        QTest::newRow("digit 1") << 1 << kNone << false << false;
        QTest::newRow("digit 20") << 20 << kNone << false << false;
        QTest::newRow("digit 25 cut") << 25 << kNone << false << false;
        QTest::newRow("digit 0") << 0 << kNone << false << false;
        QTest::newRow("rounded 2") << 2 << kNone << true << false;
        QTest::newRow("rounded 6") << 6 << kNone << true << false;
        QTest::newRow("rounded no digit") << kNone << kNone << true << false;
        QTest::newRow("minFraction 4") << 2 << 4 << false << false;
        QTest::newRow("minFraction alone") << kNone << 3 << false << false;
        QTest::newRow("forceFormat 2") << 2 << kNone << false << true;
        QTest::newRow("forceFormat rounded 4") << 4 << kNone << true << true;
    }
    void fastFormatterMatchesExact()
    {
        QFETCH(int, digit);
        QFETCH(int, minFraction);
        QFETCH(bool, isRound);
        QFETCH(bool, forceFormat);
        ValueStringOptions o;
        o.coinDigit = opt(digit);
        o.minFraction = opt(minFraction);
        o.isRound = isRound;
        o.forceFormat = forceFormat;
        // The number functions are called with a definite count, so a missing digit becomes 10,
        // and others are limited to 0 to 20: the row with 25 runs at 20.
        const int places = std::clamp(digit == kNone ? 10 : digit, 0, 20);
        for (const double v : formattingSample()) {
            const QString fast = NumberExtensions::valueString(v, o);
            const QString exact = NumberExtensions::valueStringExact(v, o);
            // QVERIFY2 lets the message name the value that failed, which matters in a loop over
            // thousands. Seventeen significant digits are enough to identify a double exactly.
            QVERIFY2(fast == exact, qPrintable(QStringLiteral("%1: %2 != %3").arg(v, 0, 'g', 17).arg(fast, exact)));
            const double floored = NumberExtensions::flooredValue(v, places);
            const double flooredExact = NumberExtensions::flooredValueExact(v, places);
            // The comparison is a plain ==, with no tolerance. The sample includes NaN, and NaN is
            // not equal to itself, so both functions have to turn it into an ordinary number for
            // this to hold.
            QVERIFY2(floored == flooredExact, qPrintable(QString::number(v, 'g', 17)));
            const double rounded = NumberExtensions::roundedValue(v, places);
            const double roundedExact = NumberExtensions::roundedValueExact(v, places);
            QVERIFY2(rounded == roundedExact, qPrintable(QString::number(v, 'g', 17)));
        }
    }

    // Each expected literal is converted by the compiler, which gives an independent reference for
    // the conversion from a decimal. The second value has 18 significant digits, more than a
    // double can hold, so it has to be fitted to a neighbouring double.
    void nearestDouble()
    {
        // GMP alone truncates towards zero; the conversion must give the nearest double.
        const auto tenth = *mirvex::Decimal::parse(QStringLiteral("0.1"));
        QCOMPARE(NumberExtensions::toNearestDouble(tenth), 0.1);
        const auto big = *mirvex::Decimal::parse(QStringLiteral("123456789.123456789"));
        QCOMPARE(NumberExtensions::toNearestDouble(big), 123456789.123456789);
    }
};

// The .moc include that follows brings in the meta-object code for the Q_OBJECT class declared in
// this .cpp file; without it the class would not link.
MIRVEX_TEST(TestNumberExtensions)
#include "tst_number_extensions.moc"
