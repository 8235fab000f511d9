#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace mirvex {

class ColorExtensions
{
public:
    // Lightness moved by `amount` in HSL, clamped to [0, 1]; alpha kept.
    [[nodiscard]] static QColor lighten(const QColor& color, double amount);
    [[nodiscard]] static QColor darken(const QColor& color, double amount);
    // "0x" and the eight lower-case hex digits AARRGGBB.
    [[nodiscard]] static std::optional<QString> hexValueNotNull(const QColor& color);
};

// What the chart colour helpers need of the string cache box.
struct StringCacheAccess
{
    std::function<QStringList()> allValues;
    std::function<std::optional<QString>(const QString&)> get;
    std::function<void(const QString&, const QString&)> put;
};

class ColorHelpers
{
public:
    // A random opaque-ish chart colour (alpha 0.85).
    [[nodiscard]] static QColor randomColor();
    // The colour of the "others" slice: the cached one, else a new random colour not among the known ones,
    // then cached so it stays the same across runs.
    [[nodiscard]] static QColor othersColor(const QList<QColor>& colors, const StringCacheAccess& cache);
};

} // namespace mirvex
