#pragma once

#include "core/base/decimal.h"

#include <QString>

#include <optional>

namespace mirvex {

// Options of NumberExtensions::valueString. `coinDigit` is the display precision of the coin the amount is
// priced in (its increment unit's fraction digits), when there is one.
struct ValueStringOptions
{
    std::optional<int> coinDigit;
    std::optional<int> fraction;
    std::optional<int> minFraction;
    bool isRound = false;
    bool forceFormat = false;
};

// Display texts and exact arithmetic for amounts, prices, balances and percentages. Every operand enters
// exact arithmetic through its shortest round-trip text; a missing, NaN or infinite operand counts as 0.
class NumberExtensions
{
public:
    using Num = std::optional<double>;

    // The operand as an exact decimal: nothing when missing, NaN or infinite.
    [[nodiscard]] static std::optional<Decimal> toDecimal(Num v);
    // The double nearest to the exact value (ties to even).
    [[nodiscard]] static double toNearestDouble(const Decimal& value);
    // Plain decimal text with exactly `digits` fraction digits, rounded from the double's binary value.
    [[nodiscard]] static QString fixed(double v, int digits);

    [[nodiscard]] static QString valueString(Num v, const ValueStringOptions& options = {});
    [[nodiscard]] static QString valueStringPercent(Num v);
    [[nodiscard]] static QString valueStringWithoutComma(Num v);

    // A missing value floors to 0.
    [[nodiscard]] static double flooredValue(Num v, int digits);
    [[nodiscard]] static double roundedValue(Num v, int digits = 4);
    // The same through exact rational arithmetic: the reference the fast paths above are held to.
    [[nodiscard]] static double flooredValueExact(Num v, int digits);
    [[nodiscard]] static double roundedValueExact(Num v, int digits = 4);
    [[nodiscard]] static QString valueStringExact(Num v, const ValueStringOptions& options = {});
    [[nodiscard]] static double formatNumber(double v);

    [[nodiscard]] static QString toStringAsFixedAndFloored(Num v, int digits);
    [[nodiscard]] static QString toStringAsFixedAndFlooredWithoutComma(Num v, int digits = 10);
    [[nodiscard]] static QString toStringAsFixedAndRounded(Num v, int digits);
    [[nodiscard]] static QString toStringAsFixedAndRoundedWithoutComma(Num v, int digits);
    [[nodiscard]] static QString toStringAsFixedWithoutComma(Num v, int digits);
    [[nodiscard]] static QString toStringAsFixedHelper(Num v, int digits);
    [[nodiscard]] static QString toStringAsFixedAndRoundedWithK(Num v);

    [[nodiscard]] static int digitNum(Num v);
    [[nodiscard]] static QString toSafeString(Num v);
    // Compact currency text of the default locale, e.g. "USD1.23K"; empty when it cannot be formatted.
    [[nodiscard]] static QString withUnit(Num v);

    [[nodiscard]] static double safeSum(Num v, Num x);
    [[nodiscard]] static double safeSub(Num v, Num x);
    [[nodiscard]] static double safeMultiply(Num v, Num x);
    // A zero divisor gives 0: callers divide by sizes and totals that may be 0.
    [[nodiscard]] static double safeDiv(Num v, Num x);
    [[nodiscard]] static QString safeSubStr(Num v, Num x);
    [[nodiscard]] static QString safeMultiplyStr(Num v);

    // The fraction digits valueString shows, or nothing for "up to ten, as the value needs".
    [[nodiscard]] static std::optional<int> shownDigits(const ValueStringOptions& options);

    // Number texts. The sign stays in front; only the digits are grouped ("-1234" gives "-1,234").
    [[nodiscard]] static QString thousandComma(const QString& text, std::optional<int> fraction = std::nullopt);
    [[nodiscard]] static QString deleteTrailingZeros(const QString& text);
    [[nodiscard]] static QString withK(const QString& text);
};

} // namespace mirvex
