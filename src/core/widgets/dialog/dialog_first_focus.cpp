#include "dialog_first_focus.h"

#include "dialog_focus_trap.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

namespace mirvex {

namespace {

bool isField(QQuickItem* item)
{
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
        return !item->property("readOnly").toBool();
    const QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
    return node && node->role() == QAccessible::EditableText && !node->state().readOnly;
}

bool withinNamed(const QQuickItem* item, const QQuickItem* scope, QLatin1String name)
{
    for (const QQuickItem* it = item; it && it != scope; it = it->parentItem()) {
        if (it->objectName() == name)
            return true;
    }
    return false;
}

} // namespace

QQuickItem* firstSensibleStop(QQuickItem* scope)
{
    QQuickItem* first = DialogFocusTrap::nextStop(scope, scope, true);
    if (!first)
        return nullptr;
    QQuickItem* action = nullptr;
    QQuickItem* other = nullptr;
    QQuickItem* stop = first;
    do {
        if (isField(stop))
            return stop;
        if (!action && withinNamed(stop, scope, QLatin1String("actions")))
            action = stop;
        if (!other && !withinNamed(stop, scope, QLatin1String("closeMark")))
            other = stop;
        stop = DialogFocusTrap::nextStop(scope, stop, true);
    } while (stop && stop != first);
    return action ? action : other ? other : first;
}

void focusFirstControl(QQuickItem* scope)
{
    QQuickWindow* window = scope ? scope->window() : nullptr;
    if (!window || !scope->isVisible())
        return;
    QQuickItem* focused = window->activeFocusItem();
    // The dialog's own frame holds the focus until its content puts it somewhere: on a visible item of its own
    // (a code input, a coin box), it stays. A hidden one (the code boxes of a switched-off two-factor) is no start.
    const QQuickItem* holder = focused ? focused->parentItem() : nullptr;
    const bool frame = !focused || focused == scope || focused->objectName() == QLatin1String("kind") ||
                       (holder && holder->objectName() == QLatin1String("kind"));
    if (!frame && scope->isAncestorOf(focused) && focused->isVisible())
        return;
    if (QQuickItem* stop = firstSensibleStop(scope))
        stop->forceActiveFocus(Qt::OtherFocusReason);
}

} // namespace mirvex
