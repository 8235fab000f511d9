#pragma once

#include <QPoint>
#include <QQuickItem>
#include <QString>
#include <QStringList>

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

// The QML animations and animators under `root` that are running: each ticks on the UI thread (an animator keeps a
// job there for its whole length), so the window polishes and syncs there for every frame they last.
inline QStringList runningUiThreadAnimations(const QObject* root)
{
    QStringList running;
    for (const QObject* o : root->findChildren<QObject*>()) {
        for (const QMetaObject* m = o->metaObject(); m; m = m->superClass()) {
            if (qstrcmp(m->className(), "QQuickAbstractAnimation") == 0) {
                if (o->property("running").toBool())
                    running << o->objectName() + QLatin1Char('(') + QLatin1String(o->metaObject()->className()) +
                                   QLatin1Char(')');
                break;
            }
        }
    }
    return running;
}

} // namespace mirvex::test
