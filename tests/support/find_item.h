#pragma once

#include <QPoint>
#include <QQuickItem>
#include <QString>

namespace mirvex::test {

// The first item below `root` (itself included) with that object name, depth first.
inline QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// The first item below `root` with that object name, breadth first (findChild).
inline QQuickItem* namedChild(QQuickItem* root, const char* name)
{
    return root->findChild<QQuickItem*>(QLatin1String(name));
}

// The item's centre in scene coordinates, where a click on it lands.
inline QPoint centreOf(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace mirvex::test
