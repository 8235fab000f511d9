#pragma once

#include <QList>

class QAccessibleInterface;
class QObject;
class QQuickItem;

namespace mirvex::reader {

// The item's `Accessible` attached object, which QML creates as a child of the item; none before it is used.
[[nodiscard]] QObject* attachedOf(const QQuickItem* item);

// Whether a reader sees the item as a node of its own, as Qt Quick decides: it has `Accessible` properties and
// is not ignored.
[[nodiscard]] bool isNode(const QQuickItem* item);

// The nodes right below an item: its child items that are nodes, and in place of each child that is not, that
// child's own nodes, in item order.
[[nodiscard]] QList<QQuickItem*> childNodes(const QQuickItem* item);

// The node whose children list this item's node, the window's when there is no such item.
[[nodiscard]] QAccessibleInterface* parentNode(const QQuickItem* item, const QAccessibleInterface* self);

} // namespace mirvex::reader
