#pragma once

#include "core/base/decimal.h"
#include "core/helpers/number_extensions.h"

#include <QString>

namespace mirvex::DecimalText {

// NumberExtensions::valueString of an amount already worked out exactly (a sum, a difference): the same text,
// without a trip through double on the way.
[[nodiscard]] inline QString valueString(const Decimal& v, const ValueStringOptions& options = {})
{
    if (v.isZero())
        return QStringLiteral("0");
    const std::optional<int> d = NumberExtensions::shownDigits(options);
    Decimal value = v;
    if (!d || options.forceFormat)
        value = value.rounded(value > Decimal(100000000) ? 0 : 8, Decimal::Rounding::Floor);
    const int n = d.value_or(10);
    value = value.rounded(n, options.isRound ? Decimal::Rounding::HalfUp : Decimal::Rounding::Floor);
    const QString text = value.isZero() ? QStringLiteral("0") : value.toFixed(n, Decimal::Rounding::Truncate);
    return NumberExtensions::deleteTrailingZeros(NumberExtensions::thousandComma(text, d));
}

// NumberExtensions::valueStringPercent of an exact value: floored to two decimals.
[[nodiscard]] inline QString valueStringPercent(const Decimal& v)
{
    ValueStringOptions options;
    options.fraction = 2;
    return valueString(v, options);
}

} // namespace mirvex::DecimalText
