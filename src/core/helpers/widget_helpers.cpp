#include "core/helpers/widget_helpers.h"

namespace mirvex {

bool WidgetHelpers::isDirectionRTL(const QLocale& locale)
{
    // By language, whatever the country part of the locale says.
    return QLocale(locale.language()).textDirection() == Qt::RightToLeft;
}

} // namespace mirvex
