/*
 * Builds a complete theme record from a theme name, an optional palette and the previous record.
 * It starts from a copy of the previous record, or a plain one, and lays the palette over it.
 * Top-level colours change only where the palette has a value, while the composite parts are all
 * assigned anew, so none of them survives from the old theme.
 */
#include "product/theme/theme_creator.h"

#include "product/theme/base_theme_colors.h"

namespace mirvex {

namespace {

QColor themeWithAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

} // namespace

ThemeRecord ThemeCreator::plain(bool dark)
{
    // Sets the dark flag and the top-level colours only; name, palette and composite parts keep
    // their defaults until theme() fills them.
    ThemeRecord r;
    r.dark = dark;
    r.scaffoldBackground = dark ? QColor(0xFF303030) : QColor(0xFFFAFAFA);
    r.dialogBackground = dark ? QColor(0xFF424242) : QColor(0xFFFFFFFF);
    r.cardColor = r.dialogBackground;
    // A tint of alpha 10 out of 255, hence fromRgba; the plain constructor would make it opaque.
    r.hoverColor = dark ? QColor::fromRgba(0x0AFFFFFF) : QColor::fromRgba(0x0A000000);
    r.indicatorColor = dark ? QColor(0xFF64FFDA) : QColor(0xFFFFFFFF);
    r.surface = dark ? QColor(0xFF424242) : QColor(0xFFFFFFFF);
    r.secondary = dark ? QColor(0xFF64FFDA) : QColor(0xFF03DAC6);
    return r;
}

std::optional<QColor> ThemeCreator::color(ColorsResponse::Key key) const
{
    return m_palette ? m_palette->color(key) : std::nullopt;
}

ThemeRecord ThemeCreator::theme() const
{
    const bool white = m_name == QLatin1String("white");
    ThemeRecord r = m_previous ? *m_previous : plain(!white);
    // This method is const, so a built-in palette goes into a copy. Other names without a palette
    // stay without one and keep the earlier top-level colours.
    ThemeCreator self = *this;
    if (!self.m_palette && m_name == QLatin1String("light"))
        self.m_palette = BaseThemeColors::lightColors();
    else if (!self.m_palette && m_name == QLatin1String("dark"))
        self.m_palette = BaseThemeColors::darkColors();

    r.name = m_name;
    r.dark = !white;
    r.palette = self.m_palette;
    auto keep = [](QColor& field, const std::optional<QColor>& value) {
        if (value)
            field = *value;
    };
    using K = ColorsResponse;
    keep(r.dialogBackground, self.color(K::baseWalletSidebarAndPopup));
    keep(r.cardColor, self.color(K::baseWalletSidebarAndPopup));
    keep(r.scaffoldBackground, self.color(K::baseBackground));
    // The alpha is replaced by 0.3 whatever the palette's own was; without the colour the previous
    // hover stays as it is.
    if (const auto inactive = self.color(K::labelsInactiveButton))
        r.hoverColor = themeWithAlpha(*inactive, 0.3);
    keep(r.indicatorColor, self.color(K::specialsButtonsLinksAndHighlights));
    keep(r.surface, self.color(K::baseBackground));
    keep(r.secondary, self.color(K::baseSecondaryNavigationBar));

    const QColor black(0xFF000000);
    const QColor whiteColour(0xFFFFFFFF);
    const auto text = self.color(K::labelsImportantActiveLabelsTextGraphics);
    r.enabledBorder = self.color(K::labelsInactiveButton).value_or(black);
    r.errorBorder = self.color(K::specialsNotificationsAlertsWarnings).value_or(black);
    r.focusedBorder = text.value_or(black);
    // An invalid QColor marks "no colour" for the parts that have no fixed fallback.
    r.fieldFill = self.color(K::labelsFields).value_or(QColor());
    r.dividerColor = text.value_or(QColor());
    r.switchThumb = self.color(K::specialsButtonsLinksAndHighlights).value_or(QColor());
    r.switchTrack = text.value_or(whiteColour);
    r.tabIndicator = text.value_or(whiteColour);
    r.cursorColor = text.value_or(QColor());
    r.scrollbarThumb = self.color(K::specialsButtonsLinksAndHighlights).value_or(QColor());
    return r;
}

} // namespace mirvex
