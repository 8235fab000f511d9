/*
 * Formats numbers as percent texts; the sign is added last, so the removal of trailing zeros works
 * on the bare number.
 */
#include "features/summary/view/components/summary_cells.h"

#include "core/helpers/number_extensions.h"

namespace mirvex {

QString SummaryCells::percentText(double value)
{
    return NumberExtensions::deleteTrailingZeros(NumberExtensions::valueStringPercent(value)) + QLatin1Char('%');
}

QString SummaryCells::wholePercentText(double value)
{
    return NumberExtensions::toStringAsFixedAndRounded(value, 0) + QLatin1Char('%');
}

} // namespace mirvex
