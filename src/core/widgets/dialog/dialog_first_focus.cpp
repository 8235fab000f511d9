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
    // A control the content focused that is hidden (the code boxes of a switched-off two-factor) is no start.
    if (focused && focused != scope && scope->isAncestorOf(focused) && focused->activeFocusOnTab() &&
        focused->isVisible())
        return;
    if (QQuickItem* stop = firstSensibleStop(scope))
        stop->forceActiveFocus(Qt::OtherFocusReason);
}

} // namespace mirvex
