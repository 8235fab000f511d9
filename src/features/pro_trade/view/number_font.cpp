/*
 * Copies a font and adds the no-shaping preference to its existing strategy flags.
 */
#include "features/pro_trade/view/number_font.h"

namespace mirvex {

QFont NumberFont::unshaped(const QFont& font)
{
    QFont out = font;
    out.setStyleStrategy(QFont::StyleStrategy(out.styleStrategy() | QFont::PreferNoShaping));
    return out;
}

} // namespace mirvex
