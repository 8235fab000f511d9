#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

namespace mirvex::Contrast {

// Relative luminance of an opaque colour (sRGB, as the readability guidelines define it).
[[nodiscard]] inline double luminance(const QColor& c)
{
    const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

// From 1 (none) to 21 (black on white).
[[nodiscard]] inline double ratio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Text reads well at 4.5:1 and more.
inline constexpr double readable = 4.5;

// Text on a fill: the preferred colour where it reads, else white or black, whichever reads better (one of them
// always reaches 4.5:1).
[[nodiscard]] inline QColor readableOn(const QColor& fill, const QColor& preferred)
{
    if (preferred.isValid() && ratio(preferred, fill) >= readable)
        return preferred;
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    return ratio(white, fill) >= ratio(black, fill) ? white : black;
}

} // namespace mirvex::Contrast
