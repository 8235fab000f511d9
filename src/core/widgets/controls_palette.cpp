#include "controls_palette.h"

#include "product/theme/theme.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace mirvex::controls_palette {

namespace {

double luminance(const QColor& c)
{
    const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// White or black, whichever reads better on the colour.
QColor readableOn(const QColor& background)
{
    const double l = luminance(background);
    return (1.05 / (l + 0.05)) >= ((l + 0.05) / 0.05) ? QColor(Qt::white) : QColor(Qt::black);
}

QColor opaque(const QColor& c, const QColor& behind)
{
    if (c.alpha() == 255)
        return c;
    const double a = c.alphaF();
    return QColor::fromRgbF(float(c.redF() * a + behind.redF() * (1 - a)),
                            float(c.greenF() * a + behind.greenF() * (1 - a)),
                            float(c.blueF() * a + behind.blueF() * (1 - a)));
}

// Sets the `palette` of a Qt Quick window or control.
void paintPaletteOf(QObject* owner, const QPalette& palette)
{
    QObject* target = qvariant_cast<QObject*>(owner->property("palette"));
    if (!target)
        return;
    static constexpr std::pair<QPalette::ColorGroup, const char*> groups[] = {
        {QPalette::Active, "active"}, {QPalette::Inactive, "inactive"}, {QPalette::Disabled, "disabled"}};
    static constexpr std::pair<QPalette::ColorRole, const char*> roles[] = {
        {QPalette::Window, "window"},
        {QPalette::WindowText, "windowText"},
        {QPalette::Base, "base"},
        {QPalette::AlternateBase, "alternateBase"},
        {QPalette::Text, "text"},
        {QPalette::Button, "button"},
        {QPalette::ButtonText, "buttonText"},
        {QPalette::BrightText, "brightText"},
        {QPalette::Light, "light"},
        {QPalette::Midlight, "midlight"},
        {QPalette::Mid, "mid"},
        {QPalette::Dark, "dark"},
        {QPalette::Shadow, "shadow"},
        {QPalette::Highlight, "highlight"},
        {QPalette::HighlightedText, "highlightedText"},
        {QPalette::Link, "link"},
        {QPalette::LinkVisited, "linkVisited"},
        {QPalette::ToolTipBase, "toolTipBase"},
        {QPalette::ToolTipText, "toolTipText"},
        {QPalette::PlaceholderText, "placeholderText"}};
    for (const auto& [group, groupName] : groups) {
        QObject* colours = qvariant_cast<QObject*>(target->property(groupName));
        if (!colours)
            continue;
        for (const auto& [role, roleName] : roles)
            colours->setProperty(roleName, palette.color(group, role));
    }
}

void paintPopupsBelow(QQuickItem* item, const QPalette& palette)
{
    // A web view's children are the browser engine's own, not controls.
    if (!item || item->inherits("QQuickWebEngineView"))
        return;
    for (QObject* child : item->children()) {
        if (child->inherits("QQuickPopup"))
            paintPaletteOf(child, palette);
    }
    for (QQuickItem* child : item->childItems())
        paintPopupsBelow(child, palette);
}

// Qt Quick's controls take their colours from their window's palette, which does not follow the application's. A
// closed pop-up (a combo box's list) stands outside the window's items and kept the colours it was last shown with,
// so each is given the palette too.
void paint(QQuickWindow* window, const QPalette& palette)
{
    paintPaletteOf(window, palette);
    paintPopupsBelow(window->contentItem(), palette);
}

// Paints every Qt Quick window at each theme change, and each window as it is shown.
class Follower : public QObject
{
public:
    explicit Follower(Theme* theme) : QObject(theme), m_theme(theme)
    {
        connect(theme, &Theme::changed, this, &Follower::applyToAll);
        // At start-up the application is still being made: the first palette goes once it runs.
        QMetaObject::invokeMethod(this, &Follower::start, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* window = qobject_cast<QQuickWindow*>(watched))
                paint(window, fromTheme(*m_theme));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void start()
    {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return;
        QCoreApplication::instance()->installEventFilter(this);
        m_running = true;
        applyToAll();
    }
    void applyToAll()
    {
        if (!m_running)
            return;
        const QPalette palette = fromTheme(*m_theme);
        QGuiApplication::setPalette(palette);
        for (QWindow* window : QGuiApplication::allWindows()) {
            if (auto* quick = qobject_cast<QQuickWindow*>(window))
                paint(quick, palette);
        }
    }

    Theme* m_theme;
    bool m_running = false;
};

} // namespace

QPalette fromTheme(const Theme& theme)
{
    const QColor page = opaque(theme.scaffoldBackground(), Qt::white);
    // A palette without its text colours falls back to white ones: the text must still read on the page.
    QColor text = opaque(theme.readTextColor(), page);
    if (contrast(text, page) < 4.5)
        text = readableOn(page);
    QColor faint = opaque(theme.readInactiveTextColor(), page);
    if (contrast(faint, page) < 3)
        faint = opaque(QColor(text.red(), text.green(), text.blue(), 150), page);
    QColor highlight = theme.highlightColor().value<QColor>();
    if (!highlight.isValid())
        highlight = QColor(theme.isLight() ? "#2196F3" : "#90CAF9");
    highlight = opaque(highlight, page);

    // Derives the bevel shades (light, mid, dark, shadow) from the page colour.
    QPalette palette(page, page);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText, QPalette::BrightText})
        palette.setColor(role, text);
    palette.setColor(QPalette::Base, page);
    palette.setColor(QPalette::AlternateBase, theme.isLight() ? page.darker(105) : page.lighter(130));
    palette.setColor(QPalette::ToolTipBase, page);
    palette.setColor(QPalette::PlaceholderText, faint);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, readableOn(highlight));
    palette.setColor(QPalette::Link, highlight);
    palette.setColor(QPalette::LinkVisited, highlight);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, faint);
    return palette;
}

void follow(Theme* theme)
{
    if (theme)
        new Follower(theme); // owned by the theme
}

} // namespace mirvex::controls_palette
