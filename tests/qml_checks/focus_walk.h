#pragma once

#include <QAccessible>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>

namespace mirvex::test {

// Tab from the first stop until the focus comes back to it: the stops met, in order, and the window as it looks
// at each. Ends after `limit` presses when the focus never comes back (a trap), which the caller sees as a fault.
struct FocusWalk
{
    QList<QQuickItem*> stops;
    QList<QImage> frames;
    // Where each stop was in its frame: a page that moves (data still arriving on a slow machine) must not have
    // its marks looked for in the wrong place.
    QList<QRectF> places;
    QImage unfocused;
    bool wrapped = false;
};

inline FocusWalk walkTabOrder(QQuickWindow* window, QQuickItem* first, int limit = 60)
{
    FocusWalk walk;
    // No focus anywhere: every focused item gives its focus up, up to the window's own scope.
    for (int i = 0; i < 20; ++i) {
        QQuickItem* focused = window->activeFocusItem();
        if (!focused || focused == window->contentItem())
            break;
        focused->setFocus(false);
    }
    walk.unfocused = window->grabWindow();
    first->forceActiveFocus(Qt::TabFocusReason);
    for (int i = 0; i < limit; ++i) {
        QQuickItem* now = window->activeFocusItem();
        if (!now)
            break;
        if (!walk.stops.isEmpty() && now == first) {
            walk.wrapped = true;
            break;
        }
        walk.stops << now;
        // The grab lays out what changed since the last frame (a key press lets replies and timers run), so the
        // place is read after it, from the same layout the frame shows.
        walk.frames << window->grabWindow();
        walk.places << now->mapRectToScene(QRectF(0, 0, now->width(), now->height()));
        QTest::keyClick(window, Qt::Key_Tab);
    }
    return walk;
}

inline QString describe(const QQuickItem* item)
{
    QStringList path;
    for (const QQuickItem* i = item; i && path.size() < 3; i = i->parentItem()) {
        if (!i->objectName().isEmpty())
            path.prepend(i->objectName());
    }
    return path.join(QLatin1Char('/')) + QLatin1Char('(') + QString::fromLatin1(item->metaObject()->className()) +
           QLatin1Char(')');
}

// The visible controls a screen reader lists (buttons, links, check boxes, radio buttons, text inputs).
inline QList<QQuickItem*> visibleControls(QQuickWindow* window)
{
    QAccessible::setActive(true);
    QList<QQuickItem*> items;
    QList<QAccessibleInterface*> queue{QAccessible::queryAccessibleInterface(window)};
    while (!queue.isEmpty()) {
        QAccessibleInterface* node = queue.takeFirst();
        if (!node || !node->isValid() || node->state().invisible)
            continue;
        const QAccessible::Role role = node->role();
        if (role == QAccessible::Button || role == QAccessible::Link || role == QAccessible::CheckBox ||
            role == QAccessible::RadioButton || role == QAccessible::EditableText) {
            if (auto* item = qobject_cast<QQuickItem*>(node->object()); item && item->isVisible())
                items << item;
        }
        for (int i = 0; i < node->childCount(); ++i)
            queue << node->child(i);
    }
    return items;
}

// The control a reader meets first: the topmost, then the leftmost.
inline QQuickItem* firstInReadingOrder(const QList<QQuickItem*>& controls)
{
    QQuickItem* first = nullptr;
    QPointF at;
    for (QQuickItem* c : controls) {
        const QPointF p = c->mapToScene(QPointF(0, 0));
        if (!first || p.y() < at.y() - 1 || (qAbs(p.y() - at.y()) <= 1 && p.x() < at.x())) {
            first = c;
            at = p;
        }
    }
    return first;
}

// What is wrong with a walk: no way back to the start, a stop that cannot be seen, a stop out of reading order
// (rows from top to bottom, left to right within a row), a stop whose focus changes nothing on screen around it,
// and a control that Tab never reaches.
inline QStringList focusWalkFaults(const FocusWalk& walk, const QList<QQuickItem*>& controls)
{
    QStringList faults;
    if (!walk.wrapped)
        faults << QStringLiteral("Tab never comes back to the first stop");
    const auto sceneRect = [](const QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    for (qsizetype i = 0; i < walk.stops.size(); ++i) {
        const QQuickItem* stop = walk.stops.at(i);
        const QRectF r = sceneRect(stop);
        if (!stop->isVisible() || r.width() < 1 || r.height() < 1)
            faults << QStringLiteral("invisible stop %1: %2").arg(i).arg(describe(stop));
        if (i > 0) {
            const QRectF p = sceneRect(walk.stops.at(i - 1));
            const bool sameRow = r.center().y() >= p.top() && r.center().y() <= p.bottom();
            const bool after = sameRow ? r.center().x() > p.left() : r.center().y() > p.center().y();
            if (!after)
                faults << QStringLiteral("stop %1 (%2) before stop %3 (%4) in reading order")
                              .arg(i)
                              .arg(describe(stop))
                              .arg(i - 1)
                              .arg(describe(walk.stops.at(i - 1)));
        }
        // The focus mark: the pixels around the stop differ from the window without focus.
        const QImage& frame = walk.frames.at(i);
        const qreal dpr = frame.devicePixelRatio();
        const QRectF at = walk.places.at(i);
        const QRect around = QRectF(at.topLeft() * dpr, at.size() * dpr)
                                 .toAlignedRect()
                                 .adjusted(-4, -4, 4, 4)
                                 .intersected(frame.rect());
        if (frame.copy(around) == walk.unfocused.copy(around))
            faults << QStringLiteral("no visible focus mark on stop %1: %2").arg(i).arg(describe(stop));
    }
    for (QQuickItem* control : controls) {
        bool reached = false;
        for (const QQuickItem* stop : walk.stops)
            reached = reached || stop == control || control->isAncestorOf(stop) || stop->isAncestorOf(control);
        if (!reached)
            faults << QStringLiteral("never reached: ") + describe(control);
    }
    return faults;
}

// Every visible control a pointer can press (or type in), with its role and name, in tree order.
struct ReaderControl
{
    QQuickItem* item = nullptr;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
};

inline QList<ReaderControl> readerControls(QQuickWindow* window)
{
    QAccessible::setActive(true);
    QList<ReaderControl> controls;
    QList<QAccessibleInterface*> queue{QAccessible::queryAccessibleInterface(window)};
    while (!queue.isEmpty()) {
        QAccessibleInterface* node = queue.takeFirst();
        if (!node || !node->isValid() || node->state().invisible)
            continue;
        const QAccessible::Role role = node->role();
        const QAccessibleActionInterface* actions = node->actionInterface();
        const bool presses = actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
        auto* item = qobject_cast<QQuickItem*>(node->object());
        if (item && item->isVisible() &&
            (presses || role == QAccessible::Button || role == QAccessible::Link || role == QAccessible::CheckBox ||
             role == QAccessible::RadioButton || role == QAccessible::EditableText || role == QAccessible::ButtonMenu ||
             role == QAccessible::ComboBox || role == QAccessible::PageTab))
            controls << ReaderControl{item, role, node->text(QAccessible::Name)};
        for (int i = 0; i < node->childCount(); ++i)
            queue << node->child(i);
    }
    return controls;
}

// What keeps a Tab walk from serving a keyboard and screen-reader user, whatever the layout: a control Tab never
// reaches, a stop met twice before the walk wraps, a control without a name, and a walk that never wraps.
inline QStringList reachFaults(const FocusWalk& walk, const QList<ReaderControl>& controls)
{
    QStringList faults;
    if (!walk.wrapped)
        faults << QStringLiteral("Tab never comes back to the first stop");
    for (qsizetype i = 0; i < walk.stops.size(); ++i) {
        if (walk.stops.indexOf(walk.stops.at(i)) != i)
            faults << QStringLiteral("reached twice: ") + describe(walk.stops.at(i));
    }
    for (const ReaderControl& control : controls) {
        if (control.name.trimmed().isEmpty())
            faults << QStringLiteral("no name: ") + describe(control.item);
        const bool off = !control.item->isEnabled();
        bool reached = false;
        for (const QQuickItem* stop : walk.stops)
            reached =
                reached || stop == control.item || control.item->isAncestorOf(stop) || stop->isAncestorOf(control.item);
        if (!reached && !off)
            faults << QStringLiteral("never reached: ") + describe(control.item);
    }
    return faults;
}

} // namespace mirvex::test
