#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>
#include <initializer_list>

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

// A colour drawn as text on each of `grounds` (all light or all dark, as one theme's are): the colour itself where
// it reads at 4.5:1 on every one, else the same hue and saturation made darker (light grounds) or lighter (dark
// grounds) just as far as it takes, so a red figure stays red.
[[nodiscard]] inline QColor readableShade(const QColor& colour, std::initializer_list<QColor> grounds)
{
    const auto readsOnAll = [&grounds](const QColor& c) {
        return std::all_of(grounds.begin(), grounds.end(),
                           [&c](const QColor& g) { return !g.isValid() || ratio(c, g) >= readable; });
    };
    const bool anyGround = std::any_of(grounds.begin(), grounds.end(), [](const QColor& g) { return g.isValid(); });
    if (!colour.isValid() || !anyGround || readsOnAll(colour))
        return colour;
    // Black reads better than white on a ground lighter than mid grey.
    const QColor& first = *std::find_if(grounds.begin(), grounds.end(), [](const QColor& g) { return g.isValid(); });
    const bool lightGrounds = ratio(Qt::black, first) >= ratio(Qt::white, first);
    const QColor hsl = colour.toHsl();
    const float step = lightGrounds ? -0.005f : 0.005f;
    for (float l = hsl.lightnessF() + step; l >= 0 && l <= 1; l += step) {
        const QColor shade = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), l, hsl.alphaF());
        if (readsOnAll(shade))
            return shade;
    }
    return lightGrounds ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace mirvex::Contrast
