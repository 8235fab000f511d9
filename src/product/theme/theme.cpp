/*
 * Serves the attached provider's palette to QML as named colours and re-announces its theme
 * changes through one signal, on which the bindings read everything again. Colours are looked up
 * in the palette at each read rather than stored here, so there is nothing to refresh when the
 * theme changes. The text colours go one step further: they are checked against the page and card
 * backgrounds and adjusted for contrast, with recent results cached. Before a provider is
 * attached, or after it is gone, the getters answer with fallbacks or undefined.
 */
#include "product/theme/theme.h"

#include "core/providers/theme_provider.h"
#include "product/theme/contrast.h"

#include <QQmlEngine>

#include <array>

namespace mirvex {

namespace {

// Empty when there is no provider, no palette or no such colour in it, so callers handle the three
// cases with one fallback.
std::optional<QColor> paletteColor(const ThemeProvider* provider, ColorsResponse::Key key)
{
    const ColorsResponse* palette = provider ? provider->colors() : nullptr;
    return palette ? palette->color(key) : std::nullopt;
}

// An invalid QVariant arrives in QML as undefined, which a binding can test for.
QVariant orUndefined(const std::optional<QColor>& color)
{
    return color ? QVariant::fromValue(*color) : QVariant();
}

} // namespace

Theme* Theme::instance()
{
    static Theme* theme = new Theme(); // lives until the process ends
    return theme;
}

Theme* Theme::create(QQmlEngine*, QJSEngine*)
{
    // The singleton is shared with C++ code and must outlive any QML engine, so the engine may not
    // own it.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

void Theme::attach(ThemeProvider* provider)
{
    // Dropping the old connections keeps a former provider from signalling, and attaching the same
    // one twice from doubling every signal.
    if (m_provider)
        disconnect(m_provider, nullptr, this, nullptr);
    m_provider = provider;
    if (provider) {
        connect(provider, &ThemeProvider::themeChanged, this, &Theme::changed);
        // The QPointer is already null when destroyed is emitted, so bindings that read again on
        // this signal get the fallbacks.
        connect(provider, &QObject::destroyed, this, &Theme::changed);
    }
    Q_EMIT changed();
}

QColor Theme::scaffoldBackground() const
{
    return m_provider ? m_provider->currentTheme().scaffoldBackground : ThemeCreator::plain(true).scaffoldBackground;
}

bool Theme::recordDark() const
{
    return !m_provider || m_provider->currentTheme().dark;
}

QString Theme::name() const
{
    // Without a provider the answers agree on a dark theme: this name, recordDark true, isLight
    // false and the plain dark background.
    return m_provider ? m_provider->themeName() : QStringLiteral("dark");
}

bool Theme::isLight() const
{
    return m_provider && m_provider->isLight();
}

QVariant Theme::textColor() const
{
    return orUndefined(paletteColor(m_provider, ColorsResponse::labelsImportantActiveLabelsTextGraphics));
}

QVariant Theme::inactiveTextColor() const
{
    return orUndefined(paletteColor(m_provider, ColorsResponse::labelsSecondaryInactiveLabelTextGraphics));
}

QVariant Theme::highlightColor() const
{
    return orUndefined(paletteColor(m_provider, ColorsResponse::specialsButtonsLinksAndHighlights));
}

QVariant Theme::sidebarPopupColor() const
{
    return orUndefined(paletteColor(m_provider, ColorsResponse::baseWalletSidebarAndPopup));
}

QVariant Theme::baseBackgroundColor() const
{
    return orUndefined(paletteColor(m_provider, ColorsResponse::baseBackground));
}

QVariant Theme::inactiveColor() const
{
    return orUndefined(paletteColor(m_provider, ColorsResponse::labelsInactiveButton));
}

QVariant Theme::buyColor() const
{
    return orUndefined(paletteColor(m_provider, ColorsResponse::tradingBuyingRelatedElements));
}

QVariant Theme::sellColor() const
{
    return orUndefined(paletteColor(m_provider, ColorsResponse::tradingSellingRelatedElements));
}

QVariant Theme::fieldsColor() const
{
    return orUndefined(paletteColor(m_provider, ColorsResponse::labelsFields));
}

QVariant Theme::secondaryNavigationColor() const
{
    return orUndefined(paletteColor(m_provider, ColorsResponse::baseSecondaryNavigationBar));
}

QVariant Theme::checksOkayDoneColor() const
{
    return orUndefined(paletteColor(m_provider, ColorsResponse::specialsChecksOkayDone));
}

QVariant Theme::pendingCautionColor() const
{
    return orUndefined(paletteColor(m_provider, ColorsResponse::specialsPendingWaitingCaution));
}

QColor Theme::errorColor() const
{
    return paletteColor(m_provider, ColorsResponse::specialsNotificationsAlertsWarnings)
        .value_or(QColor::fromRgba(0xFFF44336));
}

QColor Theme::onErrorColor() const
{
    return Contrast::readableOn(errorColor(), readTextColor());
}

QColor Theme::onHighlightColor() const
{
    // The fill itself may be undefined in QML, so the contrast is then measured against this blue;
    // a fill drawn with a different fallback would not match the text chosen here.
    return Contrast::readableOn(
        paletteColor(m_provider, ColorsResponse::specialsButtonsLinksAndHighlights).value_or(QColor(0x00, 0x66, 0xb4)),
        readTextColor());
}

QColor Theme::onPendingCautionColor() const
{
    return Contrast::readableOn(
        paletteColor(m_provider, ColorsResponse::specialsPendingWaitingCaution).value_or(QColor(0xf6, 0x92, 0x1e)),
        readTextColor());
}

QColor Theme::readTextColor() const
{
    return paletteColor(m_provider, ColorsResponse::labelsImportantActiveLabelsTextGraphics)
        .value_or(QColor::fromRgba(0xFFFFFFFF));
}

QColor Theme::readInactiveTextColor() const
{
    // 0xB3 is an alpha of 179, about 70% opaque white. It needs fromRgba, because the QColor
    // constructor taking a QRgb ignores alpha.
    return paletteColor(m_provider, ColorsResponse::labelsSecondaryInactiveLabelTextGraphics)
        .value_or(QColor::fromRgba(0xB3FFFFFF));
}

QColor Theme::readBuyColor() const
{
    return paletteColor(m_provider, ColorsResponse::tradingBuyingRelatedElements)
        .value_or(QColor::fromRgba(0xFF4CAF50));
}

QColor Theme::readSellColor() const
{
    return paletteColor(m_provider, ColorsResponse::tradingSellingRelatedElements)
        .value_or(QColor::fromRgba(0xFFF44336));
}

QColor Theme::textShade(const QColor& colour) const
{
    const QColor page = paletteColor(m_provider, ColorsResponse::baseBackground).value_or(scaffoldBackground());
    // With no card colour the card counts as the page, so it adds no second background to satisfy.
    const QColor card = paletteColor(m_provider, ColorsResponse::baseWalletSidebarAndPopup).value_or(page);
    // Read by every coloured figure each time it changes, and the search for a shade walks up to 200 lightnesses:
    // the last few answers are kept, keyed on everything they depend on.
    struct Shade
    {
        QColor colour, page, card, shade;
    };
    // Each thread has its own answers and write position, so no lock is needed.
    thread_local std::array<Shade, 8> known;
    thread_local std::size_t next = 0;
    for (const Shade& s : known) {
        // Unused slots hold an invalid shade and are skipped. A palette change needs no clearing:
        // entries with other colours simply stop matching.
        if (s.shade.isValid() && s.colour == colour && s.page == page && s.card == card)
            return s.shade;
    }
    const QColor shade = Contrast::readableShade(colour, {page, card});
    if (shade.isValid()) {
        // The slots form a ring: after index 7 comes 0, which overwrites the oldest answer.
        known[next] = {colour, page, card, shade};
        next = (next + 1) % known.size();
    }
    return shade;
}

QColor Theme::sellTextColor() const
{
    return textShade(readSellColor());
}

QColor Theme::buyTextColor() const
{
    return textShade(readBuyColor());
}

QColor Theme::errorTextColor() const
{
    return textShade(errorColor());
}

QColor Theme::doneTextColor() const
{
    return textShade(
        paletteColor(m_provider, ColorsResponse::specialsChecksOkayDone).value_or(QColor::fromRgba(0xFF008000)));
}

} // namespace mirvex
