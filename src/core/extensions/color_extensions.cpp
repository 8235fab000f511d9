/*
 * Moves colours along HSL lightness, turns them into hex text and picks the colour of the "others"
 * slice. othersColor reaches the cache only through the caller's callbacks: it reads text with
 * TypeConversions::toColor and stores what hexValueNotNull prints, so the two text forms must stay
 * compatible.
 */
#include "core/extensions/color_extensions.h"

#include "core/helpers/type_conversions.h"

#include <QRandomGenerator>

#include <algorithm>

namespace mirvex {

namespace {

QColor withLightness(const QColor& color, double delta)
{
    const QColor hsl = color.toHsl();
    const double lightness = std::clamp(hsl.lightnessF() + delta, 0.0, 1.0);
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness, color.alphaF()).toRgb();
}

} // namespace

QColor ColorExtensions::lighten(const QColor& color, double amount)
{
    return withLightness(color, amount);
}

QColor ColorExtensions::darken(const QColor& color, double amount)
{
    return withLightness(color, -amount);
}

std::optional<QString> ColorExtensions::hexValueNotNull(const QColor& color)
{
    // Zero-padded to eight digits, so a low alpha keeps its place: opaque red prints as
    // "Color(0xffff0000)" and returns "0xffff0000".
    const QString printed = QStringLiteral("Color(0x%1)").arg(color.rgba(), 8, 16, QLatin1Char('0'));
    const qsizetype open = printed.indexOf(QLatin1Char('('));
    const qsizetype close = printed.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < 0 || close <= open)
        return std::nullopt;
    return printed.mid(open + 1, close - open - 1);
}

QColor ColorHelpers::randomColor()
{
    // generateDouble stays below 1, so the product never reaches 0xFFFFFF and pure white is not
    // drawn.
    const auto rgb = static_cast<QRgb>(QRandomGenerator::global()->generateDouble() * 16777215);
    return QColor::fromRgba((217U << 24) | (rgb & 0xFFFFFFU));
}

QColor ColorHelpers::othersColor(const QList<QColor>& colors, const StringCacheAccess& cache)
{
    QList<QColor> known = colors;
    for (const QString& value : cache.allValues())
        if (const auto c = TypeConversions::toColor(value))
            known.append(*c);
    const auto cached = cache.get(QStringLiteral("others"));
    // Cached text that does not parse gives opaque black, not a new pick; empty text counts as
    // missing.
    if (cached && !cached->isEmpty())
        return TypeConversions::toColor(*cached).value_or(QColor::fromRgba(0xFF000000));
    QColor color = randomColor();
    // QColor equality includes alpha, so a known opaque colour with the same RGB does not count as
    // a match.
    while (known.contains(color))
        color = randomColor();
    cache.put(QStringLiteral("others"), ColorExtensions::hexValueNotNull(color).value_or(QStringLiteral("0fffff")));
    return color;
}

} // namespace mirvex
