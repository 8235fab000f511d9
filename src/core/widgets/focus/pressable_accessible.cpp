/*
 * Presents press areas and action buttons to screen readers as single controls without children. A
 * factory picks the items by QML type name. Name, role and check state come from the item's
 * Accessible attached object, while geometry, visibility and focus come from the item itself.
 * Actions go the other way: doAction() raises the attached object's signals, and the item's own
 * QML handlers do the work. isAvailable() governs both the state reported and the actions offered,
 * so the two agree.
 */
#include "pressable_accessible.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

namespace mirvex {

namespace {

// The QML types whose items this interface serves (their meta-objects are named "<Type>_QMLTYPE_<n>").
bool isPressable(const QObject* object)
{
    // Base classes are searched too, so a QML type that extends one of these is served although
    // its own name differs. The number after the prefix is not compared.
    for (const QMetaObject* mo = object->metaObject(); mo; mo = mo->superClass()) {
        const QLatin1StringView name(mo->className());
        if (name.startsWith(QLatin1StringView("PressArea_QMLTYPE_")) ||
            name.startsWith(QLatin1StringView("ActionButton_QMLTYPE_")))
            return true;
    }
    return false;
}

// Null passes the object on to the other factories.
QAccessibleInterface* pressableFactory(const QString&, QObject* object)
{
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item || !isPressable(item))
        return nullptr;
    return new PressableAccessible(item);
}

} // namespace

PressableAccessible::PressableAccessible(QQuickItem* item) : QAccessibleObject(item), m_item(item) {}

void PressableAccessible::install()
{
    QAccessible::installFactory(pressableFactory);
}

QQuickItem* PressableAccessible::item() const
{
    return m_item.data();
}

// The item's `Accessible` attached object, which QML creates as a child of the item.
QObject* PressableAccessible::attached() const
{
    if (!m_item)
        return nullptr;
    // Looked up on each call and not stored. An item that does not use Accessible has no such
    // child, so callers must handle null.
    for (QObject* child : m_item->children()) {
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child;
    }
    return nullptr;
}

// A mouse area's own "enabled" switches only its pointer handling and leaves the item's enabled flag, which follows
// the control it sits in, untouched: the press area is on offer only while both are on.
bool PressableAccessible::isAvailable() const
{
    // The item's own flag already takes in its ancestors: a disabled parent makes this false.
    if (!m_item || !m_item->isEnabled())
        return false;
    const QVariant own = m_item->property("enabled");
    return !own.isValid() || own.toBool();
}

bool PressableAccessible::isValid() const
{
    return !m_item.isNull();
}

QWindow* PressableAccessible::window() const
{
    return m_item ? m_item->window() : nullptr;
}

// The nearest ancestor whose node lists this one as its child, as Qt Quick builds the tree.
QAccessibleInterface* PressableAccessible::parent() const
{
    if (!m_item)
        return nullptr;
    // An ancestor that has a node but does not list this item is passed over, so parent and child
    // links agree in both directions. A pressable around this one is passed over as well, since
    // its indexOfChild() gives -1.
    for (QQuickItem* up = m_item->parentItem(); up; up = up->parentItem()) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(up);
        if (node && node->indexOfChild(this) >= 0)
            return node;
        // The content item is the top of the scene, so from there the window itself is the parent.
        if (m_item->window() && up == m_item->window()->contentItem())
            return QAccessible::queryAccessibleInterface(m_item->window());
    }
    return m_item->window() ? QAccessible::queryAccessibleInterface(m_item->window()) : nullptr;
}

// A pressable control is read by its name; what it draws inside adds nothing.
QAccessibleInterface* PressableAccessible::child(int) const
{
    return nullptr;
}

int PressableAccessible::childCount() const
{
    return 0;
}

// Has to agree with childCount() and child(): with no children, nothing has an index.
int PressableAccessible::indexOfChild(const QAccessibleInterface*) const
{
    return -1;
}

QAccessibleInterface* PressableAccessible::childAt(int, int) const
{
    return nullptr;
}

QString PressableAccessible::text(QAccessible::Text type) const
{
    const QObject* properties = attached();
    // Without the attached object there is no label to read, and the text is empty.
    if (!properties)
        return {};
    switch (type) {
    case QAccessible::Name:
        return properties->property("name").toString();
    case QAccessible::Description:
        return properties->property("description").toString();
    default:
        return {};
    }
}

QRect PressableAccessible::rect() const
{
    if (!m_item || !m_item->window())
        return {};
    // Mapped through the scene, so scaled ancestors count, then placed on the screen by the
    // window.
    const QRectF scene = m_item->mapRectToScene(QRectF(0, 0, m_item->width(), m_item->height()));
    return QRect(m_item->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
}

QAccessible::Role PressableAccessible::role() const
{
    const QObject* properties = attached();
    const int role = properties ? properties->property("role").toInt() : 0;
    // Role 0 is NoRole, which a missing attached object gives too; both are read out as a button.
    return role ? static_cast<QAccessible::Role>(role) : QAccessible::Button;
}

QAccessible::State PressableAccessible::state() const
{
    QAccessible::State state;
    if (!m_item)
        return state;
    const QQuickWindow* shownIn = m_item->window();
    state.invisible = !shownIn || !shownIn->isVisible() || !m_item->isVisible() || qFuzzyIsNull(m_item->opacity());
    state.focused = m_item->hasActiveFocus();
    // Set before focusable, which depends on it: a tab stop whose own "enabled" is off is reported
    // as disabled and not focusable.
    state.disabled = !isAvailable();
    const QObject* properties = attached();
    state.focusable =
        !state.disabled && (m_item->activeFocusOnTab() || (properties && properties->property("focusable").toBool()));
    if (properties) {
        state.checkable = properties->property("checkable").toBool();
        // A checked flag on a control that is not checkable is left out.
        state.checked = state.checkable && properties->property("checked").toBool();
    }
    return state;
}

void* PressableAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList PressableAccessible::actionNames() const
{
    if (!isAvailable())
        return {};
    // Press is offered on each available item, the others by state: one that is checkable and
    // focusable offers press, toggle and set focus, in that order.
    QStringList names{pressAction()};
    if (state().checkable)
        names << toggleAction();
    if (state().focusable)
        names << setFocusAction();
    return names;
}

void PressableAccessible::doAction(const QString& actionName)
{
    // The item may have been disabled since the names were listed. Past this check m_item is known
    // to be set, which the focus call relies on.
    if (!isAvailable())
        return;
    // Focus needs only the item, so it comes before the lookup of the attached object.
    if (actionName == setFocusAction()) {
        m_item->forceActiveFocus(Qt::OtherFocusReason);
        return;
    }
    QObject* properties = attached();
    if (!properties)
        return;
    // These are signals of the attached object, raised by name, so the item's onPressAction or
    // onToggleAction handler runs. An unknown action name does nothing.
    if (actionName == pressAction())
        QMetaObject::invokeMethod(properties, "pressAction");
    else if (actionName == toggleAction())
        QMetaObject::invokeMethod(properties, "toggleAction");
}

QStringList PressableAccessible::keyBindingsForAction(const QString& actionName) const
{
    // Tells the reader which keys press the control; the keys themselves are not handled here.
    if (actionName == pressAction())
        return {QStringLiteral("Space"), QStringLiteral("Return")};
    return {};
}

} // namespace mirvex
