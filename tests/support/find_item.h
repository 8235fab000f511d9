#pragma once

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

} // namespace mirvex::test
