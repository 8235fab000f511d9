/*
 * Answers a screen reader for text items and dialog frames. The factory picks the kind by class
 * once, when the node is made; name, role and state are read from the live item at each question.
 * Children and parent come from the reader tree helpers, so child, childCount and indexOfChild
 * share one list and one order. The node does not own its item: once the item is gone, childCount
 * is 0 and child, parent and window give null.
 */
#include "static_node_accessible.h"

#include "core/widgets/focus/reader_tree.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace mirvex {

namespace {

// Qt Quick's text items and the kit's own text components (a percentage reads as its text).
bool isTextItem(const QObject* object)
{
    // QML puts a generated number after `_QMLTYPE_` in a component's class name, so the kit's
    // types match by prefix. Walking up the base classes also catches types derived from them.
    for (const QMetaObject* mo = object->metaObject(); mo; mo = mo->superClass()) {
        const QLatin1StringView name(mo->className());
        if (name == QLatin1StringView("QQuickText") || name.startsWith(QLatin1StringView("BaseText_QMLTYPE_")) ||
            name.startsWith(QLatin1StringView("NotFittedText_QMLTYPE_")) ||
            name.startsWith(QLatin1StringView("PercentItem_QMLTYPE_")))
            return true;
    }
    return false;
}

bool isDialogFrame(const QObject* object)
{
    for (const QMetaObject* mo = object->metaObject(); mo; mo = mo->superClass()) {
        if (QLatin1StringView(mo->className()).startsWith(QLatin1StringView("DialogFrame_QMLTYPE_")))
            return true;
    }
    return false;
}

// Decided by type alone: a node is made as its item is built, before the item's own role is set.
QAccessibleInterface* staticNodeFactory(const QString&, QObject* object)
{
    auto* item = qobject_cast<QQuickItem*>(object);
    // Null passes the object on to the other factories.
    if (!item || !reader::attachedOf(item))
        return nullptr;
    if (isTextItem(item))
        return new StaticNodeAccessible(item, StaticNodeAccessible::Kind::Label);
    if (isDialogFrame(item))
        return new StaticNodeAccessible(item, StaticNodeAccessible::Kind::Dialog);
    return nullptr;
}

} // namespace

void StaticNodeAccessible::install()
{
    QAccessible::installFactory(staticNodeFactory);
}

StaticNodeAccessible::StaticNodeAccessible(QQuickItem* item, Kind kind)
    : QAccessibleObject(item), m_item(item), m_kind(kind)
{}

bool StaticNodeAccessible::isValid() const
{
    return !m_item.isNull();
}

QWindow* StaticNodeAccessible::window() const
{
    return m_item ? m_item->window() : nullptr;
}

QAccessibleInterface* StaticNodeAccessible::parent() const
{
    return reader::parentNode(m_item, this);
}

QAccessibleInterface* StaticNodeAccessible::child(int index) const
{
    const QList<QQuickItem*> nodes = reader::childNodes(m_item);
    return index >= 0 && index < nodes.size() ? QAccessible::queryAccessibleInterface(nodes.at(index)) : nullptr;
}

int StaticNodeAccessible::childCount() const
{
    return int(reader::childNodes(m_item).size());
}

// reader::parentNode finds a node's parent by asking this, so it must agree with child(). An
// object that is not a Qt Quick item casts to null, which the list never holds, and gives -1.
int StaticNodeAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    return int(reader::childNodes(m_item).indexOf(qobject_cast<QQuickItem*>(child->object())));
}

QAccessibleInterface* StaticNodeAccessible::childAt(int x, int y) const
{
    // Back to front: of overlapping siblings with equal z, the later one is drawn on top and wins.
    for (int i = childCount() - 1; i >= 0; --i) {
        QAccessibleInterface* node = child(i);
        if (node && !node->state().invisible && node->rect().contains(x, y))
            return node;
    }
    return nullptr;
}

QString StaticNodeAccessible::text(QAccessible::Text type) const
{
    const QObject* properties = reader::attachedOf(m_item);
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

QRect StaticNodeAccessible::rect() const
{
    if (!m_item || !m_item->window())
        return {};
    // Rounded to whole pixels: scene (10.4, 20.6) sized 99.6 x 20, in a window with its origin at
    // (100, 50), gives (110, 71) sized 100 x 20.
    const QRectF scene = m_item->mapRectToScene(QRectF(0, 0, m_item->width(), m_item->height()));
    return QRect(m_item->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
}

// A text item may take a role of its own (an alert); a plain one is static text.
QAccessible::Role StaticNodeAccessible::role() const
{
    if (m_kind == Kind::Dialog)
        return QAccessible::Dialog;
    const QObject* properties = reader::attachedOf(m_item);
    // 0 is NoRole. Reading the role at each call picks up one set after the node was made.
    const int own = properties ? properties->property("role").toInt() : 0;
    return own ? static_cast<QAccessible::Role>(own) : QAccessible::StaticText;
}

QAccessible::State StaticNodeAccessible::state() const
{
    QAccessible::State state;
    if (!m_item)
        return state;
    const QQuickWindow* shownIn = m_item->window();
    // isVisible already counts hidden parents; an item faded out by its own opacity is still
    // visible to Qt Quick, hence the extra test.
    state.invisible = !shownIn || !shownIn->isVisible() || !m_item->isVisible() || qFuzzyIsNull(m_item->opacity());
    state.readOnly = m_kind == Kind::Label;
    state.modal = m_kind == Kind::Dialog;
    state.disabled = !m_item->isEnabled();
    // activeFocusOnTab is off by default, which keeps a plain label from being a stop.
    state.focusable = !state.disabled && m_item->activeFocusOnTab();
    state.focused = m_item->hasActiveFocus();
    return state;
}

} // namespace mirvex
