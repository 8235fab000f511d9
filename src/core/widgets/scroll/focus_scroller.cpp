#include "core/widgets/scroll/focus_scroller.h"

#include "core/widgets/scroll/scroll_helpers.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>

namespace mirvex {

namespace {

constexpr double kMargin = 16;

// Rows stand one under another in a column, a column layout or a list's content.
bool arrangesVertically(const QQuickItem* parent)
{
    if (!parent)
        return false;
    if (parent->inherits("QQuickColumn") || parent->inherits("QQuickColumnLayout"))
        return true;
    const QQuickItem* view = parent->parentItem();
    return view && (view->inherits("QQuickListView") || view->inherits("QQuickGridView")) &&
           view->property("contentItem").value<QQuickItem*>() == parent;
}

// The list row that holds `item` below `view`: the nearest delegate (an item with a model index) standing in a
// vertical arrangement, so a focused button shows with the rest of its row. The item itself when none holds it.
const QQuickItem* rowOf(const QQuickItem* item, const QQuickItem* view)
{
    for (const QQuickItem* it = item; it && it != view; it = it->parentItem()) {
        if (it->metaObject()->indexOfProperty("index") >= 0 && arrangesVertically(it->parentItem()))
            return it;
    }
    return item;
}

} // namespace

void FocusScroller::install()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || app->findChild<FocusScroller*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // Focus events, not the application's focus object: a window that takes keys without being the active one
    // (no window manager) still moves its focus.
    app->installEventFilter(new FocusScroller(app));
}

bool FocusScroller::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusIn || m_queued)
        return false;
    auto* item = qobject_cast<QQuickItem*>(watched);
    if (!item || !item->window())
        return false;
    // Every focus scope on the way gets the event; the item that ends up with the focus is revealed once, after
    // the layout pass that places it.
    m_queued = true;
    QPointer<QQuickWindow> window = item->window();
    QMetaObject::invokeMethod(
        this,
        [this, window] {
            m_queued = false;
            if (window)
                reveal(window->activeFocusItem());
        },
        Qt::QueuedConnection);
    return false;
}

void FocusScroller::reveal(QQuickItem* item)
{
    if (!item || !item->isVisible())
        return;
    for (QQuickItem* view = item->parentItem(); view; view = view->parentItem()) {
        if (!ScrollHelpers::isScrollView(view))
            continue;
        auto* content = view->property("contentItem").value<QQuickItem*>();
        const double viewport = view->height();
        const double contentHeight = view->property("contentHeight").toDouble();
        if (!content || contentHeight <= viewport || viewport <= 0)
            continue;
        // The whole row where it fits, else the focused control alone.
        const QQuickItem* row = rowOf(item, view);
        if (row->height() + 2 * kMargin > viewport)
            row = item;
        const QRectF shown = row->mapRectToItem(content, QRectF(0, 0, row->width(), row->height()))
                                 .united(item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height())));
        const double current = view->property("contentY").toDouble();
        const double origin = view->property("originY").toDouble();
        double target = current;
        if (shown.top() - kMargin < current)
            target = shown.top() - kMargin;
        else if (shown.bottom() + kMargin > current + viewport)
            target = std::min(shown.bottom() + kMargin - viewport, shown.top() - kMargin);
        target = std::clamp(target, origin, origin + contentHeight - viewport);
        if (!qFuzzyCompare(target + 1, current + 1))
            view->setProperty("contentY", target);
    }
}

} // namespace mirvex
