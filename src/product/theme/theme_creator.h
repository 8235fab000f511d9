#pragma once

#include "product/theme/kit/colors_response.h"

#include <QColor>
#include <QString>

#include <optional>

namespace mirvex {

// The theme in effect, built from one palette on top of the previous theme: top-level colours that the palette
// lacks keep the previous theme's values; the composite parts (borders, switch, tab bar …) are rebuilt whole
// with their own fallbacks.
struct ThemeRecord
{
    QString name;
    bool dark = true;
    std::optional<ColorsResponse> palette; // none: no palette colours

    // Top-level colours (carried over when the palette lacks them).
    QColor scaffoldBackground;
    QColor dialogBackground;
    QColor cardColor;
    QColor hoverColor;
    QColor indicatorColor;
    QColor surface;
    QColor secondary;

    // Composite parts.
    QColor enabledBorder;
    QColor errorBorder;
    QColor focusedBorder;
    QColor fieldFill; // invalid when none
    QColor dividerColor;
    QColor switchThumb;
    QColor switchTrack;
    QColor tabIndicator;
    QColor cursorColor;
    QColor scrollbarThumb;
    static constexpr double borderRadius = 23;
    static constexpr double dividerThickness = 2.2;
    static constexpr double scrollbarThickness = 4.5;
};

// Builds the theme record for a theme name from a palette and the previous record.
class ThemeCreator
{
public:
    ThemeCreator(std::optional<ColorsResponse> palette, QString name, const ThemeRecord* previous)
        : m_palette(std::move(palette)), m_name(std::move(name)), m_previous(previous)
    {}

    [[nodiscard]] ThemeRecord theme() const;
    // The toolkit's plain theme: light for "white", dark for every other name.
    [[nodiscard]] static ThemeRecord plain(bool dark);

private:
    [[nodiscard]] std::optional<QColor> color(ColorsResponse::Key key) const;

    std::optional<ColorsResponse> m_palette;
    QString m_name;
    const ThemeRecord* m_previous;
};

} // namespace mirvex
