/*
 * Picks card and page margins for one window size from two tables, one for mobile and one for all
 * other windows. Each public method asks mobile() first, then returns either a pair of named Sizes
 * through symmetricPadding or fixed factors through scaled(). The object keeps just the window
 * size, so a resized window needs a new PaddingValues.
 */
#include "product/constants/padding_values.h"

#include "core/responsiveness/responsiveness.h"

namespace mirvex {

using R = ResponsivenessExtensions;

bool PaddingValues::mobile() const
{
    return R::isMobile(m_window);
}

// With a responsive size of 1.5, scaled(18, 5.6) gives 27 left and right and 8.4 top and bottom.
QMarginsF PaddingValues::scaled(double horizontal, double vertical) const
{
    const double rs = R::responsiveSize(m_window);
    return {horizontal * rs, vertical * rs, horizontal * rs, vertical * rs};
}

QMarginsF PaddingValues::lowCardPadding() const
{
    return mobile() ? R::symmetricPadding(m_window, Sizes::lowMed, Sizes::low)
                    : R::symmetricPadding(m_window, Sizes::medHigh, Sizes::med);
}

QMarginsF PaddingValues::medCardPadding() const
{
    return mobile() ? R::symmetricPadding(m_window, Sizes::med, Sizes::lowMed)
                    : R::symmetricPadding(m_window, Sizes::high, Sizes::medHigh);
}

QMarginsF PaddingValues::highCardPadding() const
{
    return mobile() ? R::symmetricPadding(m_window, Sizes::high, Sizes::med)
                    : R::symmetricPadding(m_window, Sizes::extremeHigh, Sizes::high);
}

// Steps from the low card straight to the high card padding, skipping the medium one.
QMarginsF PaddingValues::walletPadding() const
{
    return mobile() ? lowCardPadding() : highCardPadding();
}

QMarginsF PaddingValues::closePadding() const
{
    return mobile() ? R::symmetricPadding(m_window, Sizes::lowMed, Sizes::extremeLow) : scaled(18, 5.6);
}

QMarginsF PaddingValues::assetsPadding() const
{
    return mobile() ? scaled(6, 5.6) : scaled(18, 5.6);
}

QMarginsF PaddingValues::quickTradePadding() const
{
    return mobile() ? scaled(5, 5) : scaled(8, 8);
}

} // namespace mirvex
