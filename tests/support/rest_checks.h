#pragma once
// A screen at rest: no animation running below it, and no frame drawn while nothing changes.

#include <QEventLoop>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QStringList>
#include <QTimer>

namespace mirvex::test {

inline bool isQmlAnimation(const QObject* object)
{
    for (const QMetaObject* m = object->metaObject(); m; m = m->superClass()) {
        if (qstrcmp(m->className(), "QQuickAbstractAnimation") == 0)
            return true;
    }
    return false;
}

inline void collectRunningAnimations(QObject* object, QSet<QObject*>& seen, QStringList& out)
{
    if (!object || seen.contains(object))
        return;
    seen.insert(object);
    if (isQmlAnimation(object) && object->property("running").toBool()) {
        const QObject* owner = object->parent();
        out << QStringLiteral("%1 on %2 \"%3\"")
                   .arg(QString::fromLatin1(object->metaObject()->className()),
                        owner ? QString::fromLatin1(owner->metaObject()->className()) : QStringLiteral("nothing"),
                        owner ? owner->objectName() : QString());
    }
    for (QObject* child : object->children())
        collectRunningAnimations(child, seen, out);
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        for (QQuickItem* child : item->childItems())
            collectRunningAnimations(child, seen, out);
    }
}

// Every running animation below the item (pop-ups' items included when they are its children), named by its type
// and its owner's.
inline QStringList runningAnimations(QObject* root)
{
    QSet<QObject*> seen;
    QStringList out;
    collectRunningAnimations(root, seen, out);
    return out;
}

// The frames the window swaps in `ms`: a count over a fixed stretch, nothing timed.
inline int framesSwappedOver(QQuickWindow* window, int ms)
{
    int frames = 0;
    const auto counting = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] { ++frames; });
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(counting);
    return frames;
}

} // namespace mirvex::test
