/*
 * Turns a window size into a device class, spacings, paddings and the room left around a view,
 * with stateless functions that take the window on each call. The aspect ratio picks the class,
 * and ResponsiveValue::get chooses between values by it. Named sizes run from sizeFactors through
 * sizedValue, which scales them by the width and height units on mobile and by responsiveSize
 * elsewhere; the paddings pick their sides from that result. The menu limits start at the view's
 * rectangle and subtract margin and safe area, and below the view the keyboard too.
 */
#include "core/responsiveness/responsiveness.h"

#include <algorithm>
#include <cmath>

namespace mirvex {

SizeFactors sizeFactors(Sizes size)
{
    switch (size) {
    case Sizes::zero:
        return {0, 0};
    case Sizes::extremeLow:
        return {1.2, 0.8};
    case Sizes::low:
        return {2.3, 1.5};
    case Sizes::lowMed:
        return {3.5, 2.4};
    case Sizes::med:
        return {4.6, 3.8};
    case Sizes::medHigh:
        return {6, 5};
    case Sizes::high:
        return {8, 7};
    case Sizes::extremeHigh:
        return {10, 9};
    }
    // Reached only by a number cast to Sizes that names no enumerator; it yields no spacing.
    return {0, 0};
}

DeviceScreenTypes DeviceTypeExtensions::screenType(QSizeF window)
{
    // A 0 × 0 window gives NaN, which fails both tests: mobile.
    const double ratio = window.width() / window.height();
    // The bounds belong to the larger class: 1200 × 800 is exactly 1.5, so desktop, and 800 × 1000
    // is exactly 0.8, so tablet.
    if (ratio >= 1.5)
        return DeviceScreenTypes::desktop;
    if (ratio >= 0.8)
        return DeviceScreenTypes::tablet;
    return DeviceScreenTypes::mobile;
}

bool ResponsivenessExtensions::isLandscape(QSizeF window)
{
    // Height unit over width unit, taken as h / w so that exactly 1.05 is not blurred by the 0.01 scaling.
    return window.height() / window.width() < 1.05;
}

double ResponsivenessExtensions::responsiveSize(QSizeF window)
{
    // Both terms are equal at 16:9; a wider window is limited by its height, a narrower one by its
    // width. 1200 × 800 gives min(128, 108) / 24 = 4.5, and 400 × 800 gives min(128, 36) / 12 = 3.
    const double m = std::min(16 * height(window), 9 * width(window));
    return m / (isLandscape(window) ? 24 : 12);
}

bool ResponsivenessExtensions::isMobile(QSizeF window)
{
    return DeviceTypeExtensions::screenType(window) == DeviceScreenTypes::mobile;
}

QSizeF ResponsivenessExtensions::sizedValue(QSizeF window, Sizes size)
{
    if (size == Sizes::zero)
        return {0, 0};
    const SizeFactors f = sizeFactors(size);
    return {ResponsiveValue::responsiveWidth(window, f.kw), ResponsiveValue::responsiveHeight(window, f.kh)};
}

QMarginsF ResponsivenessExtensions::allPadding(QSizeF window, Sizes size)
{
    const QSizeF s = sizedValue(window, size);
    // On mobile the sides use different units, so either can be the smaller. Size med on 400 × 800
    // is 18.4 wide and 30.4 high, so every side gets 18.4.
    const double side = std::min(s.width(), s.height());
    return {side, side, side, side};
}

QMarginsF ResponsivenessExtensions::symmetricPadding(QSizeF window, Sizes horizontal, Sizes vertical)
{
    const double h = sizedValue(window, horizontal).width();
    const double v = sizedValue(window, vertical).height();
    // QMarginsF takes left, top, right, bottom.
    return {h, v, h, v};
}

QMarginsF ResponsivenessExtensions::horizontalPadding(QSizeF window, Sizes size)
{
    const double h = sizedValue(window, size).width();
    return {h, 0, h, 0};
}

QMarginsF ResponsivenessExtensions::verticalPadding(QSizeF window, Sizes size)
{
    const double v = sizedValue(window, size).height();
    return {0, v, 0, v};
}

QMarginsF ResponsivenessExtensions::leftPadding(QSizeF window, Sizes size)
{
    return {sizedValue(window, size).width(), 0, 0, 0};
}

QMarginsF ResponsivenessExtensions::rightPadding(QSizeF window, Sizes size)
{
    return {0, 0, sizedValue(window, size).width(), 0};
}

QMarginsF ResponsivenessExtensions::topPadding(QSizeF window, Sizes size)
{
    return {0, sizedValue(window, size).height(), 0, 0};
}

QMarginsF ResponsivenessExtensions::bottomPadding(QSizeF window, Sizes size)
{
    return {0, 0, 0, sizedValue(window, size).height()};
}

double ResponsivenessExtensions::responsiveSizedW(QSizeF window, double x, std::optional<double> desktop)
{
    return ResponsiveValue::responsiveWidth(window, x, desktop);
}

double ResponsivenessExtensions::responsiveSizedH(QSizeF window, double x, std::optional<double> desktop)
{
    return ResponsiveValue::responsiveHeight(window, x, desktop);
}

double ResponsiveValue::responsiveWidthFactor(QSizeF window)
{
    // No tablet value is passed, so a tablet falls back to the responsive size like a desktop.
    // Since that value is given, the default factors of get never apply here.
    return get<double>(window, ResponsivenessExtensions::width(window),
                       ResponsivenessExtensions::responsiveSize(window));
}

double ResponsiveValue::responsiveHeightFactor(QSizeF window)
{
    return get<double>(window, ResponsivenessExtensions::height(window),
                       ResponsivenessExtensions::responsiveSize(window));
}

double ResponsiveValue::number(QSizeF window, double x, std::optional<double> desktop)
{
    // The last false turns the default factors off; with them, an x without a desktop value would
    // shrink to 0.6 x on desktop before the unit is applied.
    return get<double>(window, x, desktop, std::nullopt, false, false);
}

double ResponsiveValue::responsiveWidth(QSizeF window, double x, std::optional<double> desktop)
{
    // For x = 4, a 400 × 800 window gives 4 × 4 = 16 and a 1200 × 800 one 4.5 × 4 = 18.
    return responsiveWidthFactor(window) * number(window, x, desktop);
}

double ResponsiveValue::responsiveHeight(QSizeF window, double x, std::optional<double> desktop)
{
    return responsiveHeightFactor(window) * number(window, x, desktop);
}

double ResponsiveValue::flatWidth(QSizeF window, double mobile, double desktop)
{
    return ResponsivenessExtensions::width(window) * number(window, mobile, desktop);
}

double ResponsiveValue::flatHeight(QSizeF window, double x, std::optional<double> desktop)
{
    return ResponsivenessExtensions::height(window) * number(window, x, desktop);
}

bool ScreenTypeLayout::useDesktopBuilder(DeviceScreenTypes screenType, bool hasDesktopBuilder)
{
    return hasDesktopBuilder && screenType != DeviceScreenTypes::mobile;
}

double RenderBoxExt::findBottomOffset(QSizeF window, std::optional<QRectF> box)
{
    if (!box)
        return 0;
    // Negative when the view ends below the window's lower edge; only an infinite or NaN result is
    // replaced by 0.
    const double room = window.height() - (box->top() + box->height());
    return std::isfinite(room) ? room : 0;
}

double RenderBoxExt::findRightOffset(QSizeF window, std::optional<QRectF> box)
{
    if (!box)
        return 0;
    const double room = window.width() - box->left();
    return std::isfinite(room) ? room : 0;
}

double RenderBoxExt::keyboardHeight(QSizeF window, double bottomInset)
{
    if (ResponsivenessExtensions::isDesktop(window))
        return 0;
    // An inset of 0 still reserves the assumed height, while one of 400 reserves 400.
    return std::max(bottomInset, assumedKeyboardHeight);
}

double RenderBoxExt::maxBottomHeight(QSizeF window, std::optional<QRectF> box, double bottomInset, QMarginsF safeArea)
{
    // On 400 × 800 a box ending at y = 150 leaves 650; minus 12 for the margin, 346 for the
    // keyboard and, say, 70 of safe area, that is 222. The result is not clamped, so a negative
    // value means no room.
    return findBottomOffset(window, box) - 4 * ResponsivenessExtensions::responsiveSize(window) -
           keyboardHeight(window, bottomInset) - (safeArea.top() + safeArea.bottom());
}

double RenderBoxExt::maxRightWidth(QSizeF window, std::optional<QRectF> box, QMarginsF safeArea)
{
    return findRightOffset(window, box) - 4 * ResponsivenessExtensions::responsiveSize(window) -
           (safeArea.left() + safeArea.right());
}

} // namespace mirvex
