/*
 * Works out the look of text fields, boxes and buttons from the theme, the window size and the
 * caller's wishes, and hands it over in forms QML can read. The static functions do the work on
 * what they are passed; the const ones for QML take a fresh DecoContext::current() where they need
 * one, convert their loose arguments with the small helpers and call the static ones. Those
 * helpers turn undefined and null into an empty optional, and that emptiness is what lets a
 * default apply further on. No result is kept between calls.
 */
#include "core/decorations/decorations.h"

#include "core/providers/theme_provider.h"
#include "core/responsiveness/responsive.h"
#include "core/responsiveness/responsiveness.h"
#include "product/theme/text_styles.h"
#include "product/theme/theme.h"

#include <algorithm>

namespace mirvex {

namespace {

// Folds undefined, null and anything that does not convert to a valid colour into one empty
// result, so callers can rely on value_or for their fallback.
std::optional<QColor> colorOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const QColor c = value.value<QColor>();
    return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
}

QColor withAlpha(QColor c, double alpha)
{
    // Replaces the colour's alpha rather than scaling it: a colour at 0.5 given 0.1 ends at 0.1,
    // not 0.05.
    c.setAlphaF(float(alpha));
    return c;
}

QVariantMap insetsMap(const QMarginsF& m)
{
    return {{QStringLiteral("left"), m.left()},
            {QStringLiteral("top"), m.top()},
            {QStringLiteral("right"), m.right()},
            {QStringLiteral("bottom"), m.bottom()}};
}

// Only undefined or null counts as not given. A side left out of the map becomes 0, so {left: 4}
// gives 4, 0, 0, 0 and not the default padding.
std::optional<QMarginsF> insetsOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const QVariantMap m = value.toMap();
    return QMarginsF(m.value(QStringLiteral("left")).toDouble(), m.value(QStringLiteral("top")).toDouble(),
                     m.value(QStringLiteral("right")).toDouble(), m.value(QStringLiteral("bottom")).toDouble());
}

// A map without a usable colour still counts as a given border, one that draws nothing. That lets
// a caller switch a border off instead of getting the theme's.
std::optional<BorderDeco> borderOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const QVariantMap m = value.toMap();
    BorderDeco b;
    b.color = colorOf(m.value(QStringLiteral("color"))).value_or(QColor());
    // The 1.0 stands in only when the key is missing; a width of 0 stays 0.
    b.width = m.value(QStringLiteral("width"), 1.0).toDouble();
    b.radius = m.value(QStringLiteral("radius"), 0.0).toDouble();
    return b;
}

// Zero is a real answer here, so absence needs the empty optional: style 0 must not be mistaken
// for no style.
std::optional<int> intOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toInt();
}

std::optional<QString> textOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

// A given border as it is; else the theme's state border with corners of 5 (an error-coloured side without one).
BorderDeco borderWithRadius(const DecoContext& c, const std::optional<BorderDeco>& given, const QColor& themeColor,
                            double themeWidth)
{
    // Taken whole, with its own width and radius, even if its colour is invalid.
    if (given)
        return *given;
    // The theme's width goes only with the theme's colour: a focused border of 1.1 falls back to
    // the error colour at width 1.
    return {themeColor.isValid() ? themeColor : c.errorColor, themeColor.isValid() ? themeWidth : 1.0, 5};
}

// The theme's state border with square corners.
BorderDeco squareBorder(const DecoContext& c, const QColor& themeColor, double themeWidth)
{
    return {themeColor.isValid() ? themeColor : c.errorColor, themeColor.isValid() ? themeWidth : 1.0, 0};
}

// Width of the focused and focused-error borders when the theme gives their colour; the other
// states use 1.
constexpr double kFocusedBorderWidth = 1.1;

} // namespace

DecoContext DecoContext::current()
{
    // A snapshot: a later change of theme or window size does not reach it, so take a new one for
    // each decoration. Without a ThemeProvider the struct's default theme stays in place.
    DecoContext c;
    if (ThemeProvider* provider = ThemeProvider::current())
        c.theme = provider->currentTheme();
    const Theme* theme = Theme::instance();
    // An invalid colour is stored as none, so each decoration can pick its own fallback for it.
    c.textColor = colorOf(theme->textColor());
    c.inactiveTextColor = colorOf(theme->inactiveTextColor());
    c.highlightColor = colorOf(theme->highlightColor());
    c.sidebarPopupColor = colorOf(theme->sidebarPopupColor());
    c.baseBackgroundColor = colorOf(theme->baseBackgroundColor());
    c.inactiveColor = colorOf(theme->inactiveColor());
    c.errorColor = theme->errorColor();
    c.window = QSizeF(Responsive::instance()->windowWidth(), Responsive::instance()->windowHeight());
    return c;
}

QVariantMap BorderDeco::toMap() const
{
    // A missing colour goes out as an empty variant, which QML sees as undefined. borderOf turns
    // that back into an invalid colour, so a border survives the way to QML and back.
    return {{QStringLiteral("color"), color.isValid() ? QVariant(color) : QVariant()},
            {QStringLiteral("width"), width},
            {QStringLiteral("radius"), radius}};
}

QVariantMap FieldDeco::paddingMap() const
{
    return insetsMap(contentPadding);
}

LoginDecoArgs LoginDecoArgs::fromMap(const QVariantMap& map)
{
    // Keys that are left out stay empty and get their default in loginDeco; keys with other names
    // are ignored. The two icons have no empty optional: for them empty text means no icon.
    LoginDecoArgs a;
    a.fillColor = colorOf(map.value(QStringLiteral("fillColor")));
    a.hintStyle = intOf(map.value(QStringLiteral("hintStyle")));
    a.hint = textOf(map.value(QStringLiteral("hint")));
    a.label = textOf(map.value(QStringLiteral("label")));
    a.contentPadding = insetsOf(map.value(QStringLiteral("contentPadding")));
    a.prefixIcon = map.value(QStringLiteral("prefixIcon")).toString();
    a.styleType = intOf(map.value(QStringLiteral("styleType")));
    a.border = borderOf(map.value(QStringLiteral("border")));
    a.disabledBorder = borderOf(map.value(QStringLiteral("disabledBorder")));
    a.enabledBorder = borderOf(map.value(QStringLiteral("enabledBorder")));
    a.errorBorder = borderOf(map.value(QStringLiteral("errorBorder")));
    a.focusedBorder = borderOf(map.value(QStringLiteral("focusedBorder")));
    a.focusedErrorBorder = borderOf(map.value(QStringLiteral("focusedErrorBorder")));
    a.hoverColor = colorOf(map.value(QStringLiteral("hoverColor")));
    a.suffixIcon = map.value(QStringLiteral("suffixIcon")).toString();
    // On unless the caller turns it off, in step with the struct's own default.
    a.translateHint = map.value(QStringLiteral("translateHint"), true).toBool();
    return a;
}

QMarginsF InputDeco::contentPadding(QSizeF window)
{
    // A mobile window gets separate horizontal and vertical paddings, each twice the window's
    // measure in that direction; other windows get the shared medium padding.
    if (ResponsivenessExtensions::isMobile(window)) {
        const double w = ResponsivenessExtensions::width(window) * 2;
        const double h = ResponsivenessExtensions::height(window) * 2;
        return {w, h, w, h};
    }
    return ResponsivenessExtensions::allPadding(window, Sizes::med);
}

// Each part is settled on its own: the caller's value if there is one, else a default from the
// context. Passing empty arguments therefore gives a complete decoration.
FieldDeco InputDeco::loginDeco(const DecoContext& c, const LoginDecoArgs& a)
{
    FieldDeco d;
    const ThemeRecord& t = c.theme;
    // The hint takes the style one step below the field's (never below the smallest), smallBody without one.
    const int i = a.styleType ? std::clamp(*a.styleType, 0, TextStyleTypes::count - 1) : -1;
    d.contentPadding = a.contentPadding.value_or(contentPadding(c.window));
    // The fallback is a pale blue chosen by the theme's darkness, at a tenth of full opacity; a
    // colour from the caller keeps its own alpha.
    d.hoverColor = a.hoverColor.value_or(withAlpha(t.dark ? QColor(0xE3F2FD) : QColor(0xBBDEFB), 0.1));
    d.hint = a.hint; // the field translates it when asked (translateHint)
    // With styleType 2 the label takes style 2 and the hint 1; with 0 both take 0. A hintStyle
    // from the caller wins and is used as it stands, without the clamp that styleType gets.
    d.hintStyle = a.hintStyle.value_or(i < 0 ? TextStyleTypes::SmallBody : std::max(i - 1, 0));
    d.label = a.label;
    d.labelStyle = i < 0 ? TextStyleTypes::LargeBody : i;
    d.errorStyle = TextStyleTypes::MediumLabel;
    d.errorColor = c.errorColor;
    d.maxErrorLines = 3;
    d.prefixIcon = a.prefixIcon;
    // Without an icon or a text colour the tint stays invalid.
    if (!a.prefixIcon.isEmpty() && c.textColor)
        d.prefixIconColor = withAlpha(*c.textColor, 0.9);
    d.suffixIcon = a.suffixIcon;
    d.affixMaxHeight = 8 * ResponsivenessExtensions::responsiveSize(c.window);
    // A general border covers all five states, and the borders given for single states are then
    // ignored.
    if (a.border) {
        d.enabledBorder = d.disabledBorder = d.errorBorder = d.focusedBorder = d.focusedErrorBorder = *a.border;
    } else {
        d.enabledBorder = borderWithRadius(c, a.enabledBorder, t.enabledBorder, 1);
        // The theme's enabled colour serves the disabled state as well, so the two differ only if
        // the caller gives one of them.
        d.disabledBorder = borderWithRadius(c, a.disabledBorder, t.enabledBorder, 1);
        d.errorBorder = borderWithRadius(c, a.errorBorder, t.errorBorder, 1);
        d.focusedBorder = borderWithRadius(c, a.focusedBorder, t.focusedBorder, kFocusedBorderWidth);
        // While focused, a field in error takes the theme's focus colour and width; the error
        // colour of the border shows only without focus.
        d.focusedErrorBorder = borderWithRadius(c, a.focusedErrorBorder, t.focusedBorder, kFocusedBorderWidth);
    }
    // No theme colour steps in here, unlike in searchBarDeco: without a fill from the caller the
    // field is not filled.
    d.fillColor = a.fillColor.value_or(QColor());
    d.dense = true;
    return d;
}

// Takes no wishes from a caller: text, icon and square borders are fixed, and only colours and
// sizes follow the context. No hover colour is set, so it stays invalid.
FieldDeco InputDeco::searchBarDeco(const DecoContext& c)
{
    FieldDeco d;
    const ThemeRecord& t = c.theme;
    // This is a key, not wording to show.
    d.hint = QStringLiteral("MORE_OPTIONS_LABEL_MORE_OPTION_SEARCH_TXT");
    d.hintStyle = TextStyleTypes::SmallBody;
    d.labelStyle = TextStyleTypes::LargeBody;
    d.errorStyle = TextStyleTypes::MediumLabel;
    d.errorColor = c.errorColor;
    d.contentPadding = contentPadding(c.window);
    d.prefixIcon = QStringLiteral("search");
    d.affixMaxHeight = 8 * ResponsivenessExtensions::responsiveSize(c.window);
    d.enabledBorder = squareBorder(c, t.enabledBorder, 1);
    d.disabledBorder = squareBorder(c, t.enabledBorder, 1);
    d.errorBorder = squareBorder(c, t.errorBorder, 1);
    d.focusedBorder = squareBorder(c, t.focusedBorder, kFocusedBorderWidth);
    d.focusedErrorBorder = squareBorder(c, t.focusedBorder, kFocusedBorderWidth);
    d.dense = false;
    // A theme without a field fill leaves the bar unfilled.
    if (t.fieldFill.isValid())
        d.fillColor = t.fieldFill;
    return d;
}

FieldDeco InputDeco::loginDeco(const QVariantMap& args) const
{
    return loginDeco(DecoContext::current(), LoginDecoArgs::fromMap(args));
}

FieldDeco InputDeco::searchBarDeco() const
{
    return searchBarDeco(DecoContext::current());
}

QVariantMap BoxDecoration::toMap() const
{
    // These three keys are present in every map, undefined when there is no value, so QML can read
    // them without testing for the key.
    QVariantMap m{{QStringLiteral("color"), color.isValid() ? QVariant(color) : QVariant()},
                  {QStringLiteral("border"), border ? QVariant(border->toMap()) : QVariant()},
                  {QStringLiteral("radius"), radius ? QVariant(*radius) : QVariant()}};
    // The gradient keys exist only with a valid colour; stops without one are dropped. The shadow
    // below follows the same rule.
    if (gradientColor.isValid()) {
        m.insert(QStringLiteral("gradientColor"), gradientColor);
        m.insert(QStringLiteral("firstStop"), firstStop);
        m.insert(QStringLiteral("secondStop"), secondStop);
    }
    if (shadowColor.isValid()) {
        m.insert(QStringLiteral("shadow"), QVariantMap{{QStringLiteral("color"), shadowColor},
                                                       {QStringLiteral("yOffset"), shadowYOffset},
                                                       {QStringLiteral("blur"), shadowBlur},
                                                       {QStringLiteral("spread"), shadowSpread}});
    }
    return m;
}

BoxDecoration BoxDeco::rectDeco(const DecoContext& c)
{
    BoxDecoration d;
    d.border = BorderDeco{c.inactiveTextColor.value_or(Qt::white), 1, 0};
    // Set to 0 rather than left out, so the map carries a number; popMenuButton leaves its radius
    // undefined.
    d.radius = 0;
    return d;
}

BoxDecoration BoxDeco::popMenuButton(const DecoContext& c)
{
    BoxDecoration d;
    d.border = BorderDeco{c.textColor.value_or(Qt::white), 0.7, 0};
    return d;
}

BoxDecoration BoxDeco::loginDeco(const DecoContext& c)
{
    BoxDecoration d;
    d.color = c.theme.dialogBackground;
    return d;
}

BoxDecoration BoxDeco::highlightedDeco(const DecoContext& c, bool selected)
{
    BoxDecoration d;
    // Transparent is a valid colour, unlike QColor(), so the map holds a colour in both states and
    // only its value changes with the selection.
    d.color = selected && c.highlightColor ? *c.highlightColor : QColor(Qt::transparent);
    // The same border in both states, so selecting an item does not change its border width.
    d.border = BorderDeco{c.highlightColor.value_or(Qt::transparent), 1, 5};
    d.radius = 5;
    return d;
}

BoxDecoration BoxDeco::filterOptionDeco(const DecoContext& c, bool selected)
{
    BoxDecoration d;
    // Selection shows only in the border colour. If the palette lacks the colour, the border turns
    // transparent but keeps its width of 1.
    const std::optional<QColor> side = selected ? c.textColor : c.inactiveColor;
    d.border = BorderDeco{side.value_or(Qt::transparent), 1, 5};
    d.radius = 5;
    return d;
}

BoxDecoration BoxDeco::amountDecoration(const QColor& color, double firstStop, double secondStop)
{
    // The stops go through unchecked and unsorted. An invalid colour makes toMap leave the whole
    // gradient out.
    BoxDecoration d;
    d.gradientColor = color;
    d.firstStop = firstStop;
    d.secondStop = secondStop;
    return d;
}

BoxDecoration BoxDeco::marketSelector(const DecoContext& c, std::optional<BorderDeco> side)
{
    BoxDecoration d;
    // A given side replaces the default whole: its width is kept, not raised to 1.3.
    d.border = side.value_or(BorderDeco{c.sidebarPopupColor.value_or(Qt::transparent), 1.3, 0});
    return d;
}

BoxDecoration BoxDeco::copyableDeco(const DecoContext& c, std::optional<QColor> color)
{
    BoxDecoration d;
    // Without a colour from the caller or the palette the fill stays invalid, which means none.
    d.color = color ? *color : c.baseBackgroundColor.value_or(QColor());
    d.border = BorderDeco{c.inactiveTextColor.value_or(Qt::white), 1, 5};
    d.radius = 5;
    return d;
}

BoxDecoration BoxDeco::shadowedMore(const DecoContext& c, double yOffset)
{
    BoxDecoration d;
    d.color = c.sidebarPopupColor.value_or(QColor());
    d.radius = 0;
    // The black fallback keeps the shadow present when the palette has no base background, since
    // toMap drops a shadow without a valid colour.
    d.shadowColor = c.baseBackgroundColor.value_or(Qt::black);
    d.shadowYOffset = yOffset;
    d.shadowBlur = 8;
    d.shadowSpread = 1;
    return d;
}

// From here on come the forms QML calls: each delegates to its static namesake and returns a map,
// so the look is defined in one place.
QVariantMap BoxDeco::rectDeco() const
{
    return rectDeco(DecoContext::current()).toMap();
}
QVariantMap BoxDeco::popMenuButton() const
{
    return popMenuButton(DecoContext::current()).toMap();
}
QVariantMap BoxDeco::loginDeco() const
{
    return loginDeco(DecoContext::current()).toMap();
}
QVariantMap BoxDeco::highlightedDeco(bool selected) const
{
    return highlightedDeco(DecoContext::current(), selected).toMap();
}
QVariantMap BoxDeco::filterOptionDeco(bool selected) const
{
    return filterOptionDeco(DecoContext::current(), selected).toMap();
}
// The static form needs a different name here: C++ does not allow a static and a non-static member
// with the same name and parameter types.
QVariantMap BoxDeco::amountDeco(const QColor& color, double firstStop, double secondStop) const
{
    return amountDecoration(color, firstStop, secondStop).toMap();
}
QVariantMap BoxDeco::marketSelector(const QVariant& borderSide) const
{
    // An undefined argument gives an empty side and so the default one; a map, even an empty one,
    // replaces it.
    return marketSelector(DecoContext::current(), borderOf(borderSide)).toMap();
}
QVariantMap BoxDeco::copyableDeco(const QVariant& color) const
{
    // A value that is not a colour counts as none and gives the base background.
    return copyableDeco(DecoContext::current(), colorOf(color)).toMap();
}
QVariantMap BoxDeco::shadowedMore(double yOffset) const
{
    return shadowedMore(DecoContext::current(), yOffset).toMap();
}

QVariantMap ButtonStyle::paddingMap() const
{
    return insetsMap(padding);
}

ButtonStyle ButtonStyles::elevated(QSizeF window, const std::optional<QColor>& color, std::optional<QMarginsF> padding,
                                   std::optional<double> borderRadius, std::optional<BorderDeco> borderSide,
                                   std::optional<QSizeF> size)
{
    ButtonStyle s;
    // Both disabled colours come from the one given: the same hue at alpha 0.12 behind and 0.38 in
    // front. Without a colour all three stay invalid.
    if (color) {
        s.background = *color;
        s.disabledBackground = withAlpha(*color, 0.12);
        s.disabledForeground = withAlpha(*color, 0.38);
    }
    if (padding) {
        s.padding = *padding;
    } else {
        // One horizontal and one vertical value, used for opposite sides alike. Padding from the
        // caller replaces both, even when it is all zeros.
        const double h = ResponsiveValue::responsiveWidth(window, 5);
        const double v = ResponsiveValue::responsiveHeight(window, 0.8, 1.2);
        s.padding = QMarginsF(h, v, h, v);
    }
    // Only a missing radius becomes 5; a radius of 0 keeps its square corners.
    s.radius = borderRadius.value_or(5);
    s.side = std::move(borderSide);
    s.size = size;
    return s;
}

ButtonStyle ButtonStyles::elevated(const QVariant& color, const QVariantMap& named) const
{
    std::optional<QSizeF> size;
    // A size needs both measures: the one left out becomes 0.
    if (named.contains(QStringLiteral("size"))) {
        const QVariantMap m = named.value(QStringLiteral("size")).toMap();
        size = QSizeF(m.value(QStringLiteral("width")).toDouble(), m.value(QStringLiteral("height")).toDouble());
    }
    // Tested before the conversion, because undefined converts to 0 and would give square corners
    // instead of the default 5.
    const QVariant radius = named.value(QStringLiteral("borderRadius"));
    return elevated(DecoContext::current().window, colorOf(color), insetsOf(named.value(QStringLiteral("padding"))),
                    radius.isValid() && !radius.isNull() ? std::optional<double>(radius.toDouble()) : std::nullopt,
                    borderOf(named.value(QStringLiteral("borderSide"))), size);
}

} // namespace mirvex
