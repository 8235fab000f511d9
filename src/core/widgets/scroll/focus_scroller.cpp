#include "core/widgets/scroll/focus_scroller.h"

#include "core/widgets/scroll/scroll_helpers.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>

#include <algorithm>

namespace mirvex {

namespace {

constexpr double kMargin = 16;

bool isScrollView(const QQuickItem* item)
{
    return item->inherits("QQuickFlickable");
}

} // namespace

void FocusScroller::install()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || app->findChild<FocusScroller*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto* scroller = new FocusScroller(app);
    QObject::connect(app, &QGuiApplication::focusObjectChanged, scroller, [](QObject* focused) {
        // The item reports focus before a layout has placed it; wait for the pass that does.
        QPointer<QQuickItem> item = qobject_cast<QQuickItem*>(focused);
        if (item)
            QMetaObject::invokeMethod(
                item, [item] { reveal(item); }, Qt::QueuedConnection);
    });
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
        const QRectF shown = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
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
