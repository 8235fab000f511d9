#include "focus_helpers.h"

#include "core/widgets/controls_palette.h"
#include "core/widgets/focus/masked_field_accessible.h"
#include "core/widgets/focus/pressable_accessible.h"
#include "core/widgets/focus/return_key_activation.h"
#include "core/widgets/focus/static_node_accessible.h"
#include "core/widgets/focus/window_accessible.h"
#include "product/theme/theme.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QJSEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace mirvex {

namespace {

// The kit's own reader nodes, asked before Qt Quick's. Installed as the application starts: an item's node is made
// and kept as soon as its `Accessible` properties are first set, before any focus mark exists.
void installReaderNodes()
{
    PressableAccessible::install();
    MaskedFieldAccessible::install();
    StaticNodeAccessible::install();
    WindowAccessible::install();
}

// Return presses the focused control in every window, from the first one on.
void installReturnKeyActivation()
{
    ReturnKeyActivation::install();
}

Q_COREAPP_STARTUP_FUNCTION(installReturnKeyActivation)

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installReaderNodes)

// Qt's own controls follow the kit's theme from the start, before any screen shows one.
void followTheThemeInControls()
{
    controls_palette::follow(Theme::instance());
}

Q_COREAPP_STARTUP_FUNCTION(followTheThemeInControls)

FocusHelpers::FocusHelpers(QObject* parent) : QObject(parent) {}

FocusHelpers* FocusHelpers::create(QQmlEngine*, QJSEngine*)
{
    static FocusHelpers helpers;
    QJSEngine::setObjectOwnership(&helpers, QJSEngine::CppOwnership);
    // Made with the first focus mark or pressable control: from then on the focus's origin is tracked and the
    // pressable controls answer screen readers with their enabled state.
    static const bool watching = [] {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(&helpers);
        installReaderNodes();
        return true;
    }();
    Q_UNUSED(watching);
    return &helpers;
}

bool FocusHelpers::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        m_lastInputWasKey = true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        m_lastInputWasKey = false;
        setKeyboardFocus(false);
        break;
    case QEvent::FocusIn:
        if (qobject_cast<QQuickItem*>(watched)) {
            switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason:
                setKeyboardFocus(true);
                break;
            case Qt::MouseFocusReason:
                setKeyboardFocus(false);
                break;
            default:
                // Focus moved by code follows the input that led to it.
                setKeyboardFocus(m_lastInputWasKey);
                break;
            }
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FocusHelpers::setKeyboardFocus(bool keyboard)
{
    if (m_keyboardFocus == keyboard)
        return;
    m_keyboardFocus = keyboard;
    Q_EMIT keyboardFocusChanged();
}

void FocusHelpers::clearFocus(QQuickItem* item)
{
    QQuickWindow* window = item ? item->window() : nullptr;
    if (!window)
        return;
    if (QQuickItem* focused = window->activeFocusItem(); focused && focused != window->contentItem())
        focused->setFocus(false);
}

} // namespace mirvex
