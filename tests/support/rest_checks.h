#pragma once
// A screen at rest: no animation running below it, and no frame drawn while nothing changes.

#include <QEventLoop>
#include <QHash>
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

// What the items below `item` show, one entry per item: enough to tell which of them a frame redrew.
inline void snapshotItems(QQuickItem* item, QHash<QQuickItem*, QString>& out)
{
    QString state = QStringLiteral("%1,%2 %3x%4 o%5 v%6 r%7 s%8")
                        .arg(item->x())
                        .arg(item->y())
                        .arg(item->width())
                        .arg(item->height())
                        .arg(item->opacity())
                        .arg(item->isVisible())
                        .arg(item->rotation())
                        .arg(item->scale());
    for (const char* name : {"color", "text", "source", "currentFrame", "progress", "contentY"}) {
        const QVariant v = item->property(name);
        if (v.isValid())
            state += QLatin1Char(' ') + QLatin1String(name) + QLatin1Char('=') + v.toString();
    }
    out.insert(item, state);
    for (QQuickItem* child : item->childItems())
        snapshotItems(child, out);
}

// The frames the window swaps in `ms`, and the items whose look changed before each of them (by type and name).
struct FramesOver
{
    int frames = 0;
    QStringList changed;
};
inline FramesOver framesAndChangesOver(QQuickWindow* window, int ms)
{
    // A frame asked for before the count starts may be drawn after it on a loaded machine: first wait (up to 30 s)
    // for half a second without a frame. A window that never stops drawing is then caught by the count itself.
    for (int tries = 0; tries < 60 && framesSwappedOver(window, 500) > 0; ++tries) {
    }
    FramesOver result;
    QHash<QQuickItem*, QString> last;
    snapshotItems(window->contentItem(), last);
    const auto counting = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        ++result.frames;
        QHash<QQuickItem*, QString> now;
        snapshotItems(window->contentItem(), now);
        for (auto it = now.cbegin(); it != now.cend(); ++it) {
            if (last.value(it.key()) == it.value())
                continue;
            const QString name =
                QString::fromLatin1(it.key()->metaObject()->className()) + QLatin1Char(' ') + it.key()->objectName() +
                QStringLiteral(" under ") +
                (it.key()->parentItem() ? QString::fromLatin1(it.key()->parentItem()->metaObject()->className())
                                        : QString());
            if (!result.changed.contains(name))
                result.changed << name;
        }
        last = std::move(now);
    });
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(counting);
    return result;
}

} // namespace mirvex::test
