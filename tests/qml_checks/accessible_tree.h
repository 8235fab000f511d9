#pragma once

#include <QAccessible>
#include <QQuickWindow>
#include <QStringList>

namespace mirvex::test {

// Walks the accessible tree of a window as a screen reader sees it and lists every visible pressable node
// (anything with a press or toggle action, or a button, link or check-box role) that has no name, and every
// pressable item that takes no keyboard focus. Empty means every control can be reached and read.
inline QStringList unnamedControls(QQuickWindow* window)
{
    QAccessible::setActive(true);
    QStringList faults;
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window);
    if (!top) {
        faults << QStringLiteral("no accessible interface for the window");
        return faults;
    }
    const auto isPressableRole = [](QAccessible::Role role) {
        return role == QAccessible::Button || role == QAccessible::Link || role == QAccessible::CheckBox ||
               role == QAccessible::RadioButton;
    };
    QList<QAccessibleInterface*> queue{top};
    while (!queue.isEmpty()) {
        QAccessibleInterface* node = queue.takeFirst();
        if (!node || !node->isValid())
            continue;
        if (node->state().invisible)
            continue;
        const QAccessibleActionInterface* actions = node->actionInterface();
        const bool hasPress = actions && (actions->actionNames().contains(QAccessibleActionInterface::pressAction()) ||
                                          actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        const QString where = node->object() ? node->object()->objectName() + QLatin1Char('(') +
                                                   QString::fromLatin1(node->object()->metaObject()->className()) +
                                                   QLatin1Char(')')
                                             : QStringLiteral("?");
        if (hasPress || isPressableRole(node->role())) {
            if (!isPressableRole(node->role()))
                faults << QStringLiteral("pressable without a control role: ") + where;
            if (node->text(QAccessible::Name).trimmed().isEmpty())
                faults << QStringLiteral("pressable without a name: ") + where;
            if (!node->state().focusable)
                faults << QStringLiteral("pressable the keyboard cannot reach: ") + where;
        }
        for (int i = 0; i < node->childCount(); ++i)
            queue << node->child(i);
    }
    return faults;
}

// Every visible node with the given role, by its name, in tree order.
inline QStringList accessibleNames(QQuickWindow* window, QAccessible::Role role)
{
    QAccessible::setActive(true);
    QStringList names;
    QList<QAccessibleInterface*> queue{QAccessible::queryAccessibleInterface(window)};
    while (!queue.isEmpty()) {
        QAccessibleInterface* node = queue.takeFirst();
        if (!node || !node->isValid() || node->state().invisible)
            continue;
        if (node->role() == role)
            names << node->text(QAccessible::Name);
        for (int i = 0; i < node->childCount(); ++i)
            queue << node->child(i);
    }
    return names;
}

} // namespace mirvex::test
