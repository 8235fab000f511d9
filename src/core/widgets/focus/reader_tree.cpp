#include "reader_tree.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

namespace mirvex::reader {

QObject* attachedOf(const QQuickItem* item)
{
    if (!item)
        return nullptr;
    for (QObject* child : item->children()) {
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child;
    }
    return nullptr;
}

bool isNode(const QQuickItem* item)
{
    const QObject* properties = attachedOf(item);
    return properties && !properties->property("ignored").toBool();
}

namespace {

void collect(const QQuickItem* item, QList<QQuickItem*>& nodes)
{
    for (QQuickItem* child : item->childItems()) {
        if (isNode(child))
            nodes << child;
        else
            collect(child, nodes);
    }
}

} // namespace

QList<QQuickItem*> childNodes(const QQuickItem* item)
{
    QList<QQuickItem*> nodes;
    if (item)
        collect(item, nodes);
    return nodes;
}

QAccessibleInterface* parentNode(const QQuickItem* item, const QAccessibleInterface* self)
{
    if (!item)
        return nullptr;
    QQuickWindow* window = item->window();
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (window && up == window->contentItem())
            break;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(up);
        if (node && node->indexOfChild(self) >= 0)
            return node;
    }
    return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
}

} // namespace mirvex::reader
