/*
 * Keeps views under keys and animates the scroll views around one of them until it shows. scrollTo
 * walks up the parents, maps the view into each scroller's content, has targetOffset work out the
 * position and passes it to animateTo, separately for each axis. The registry holds guarded
 * pointers, so a destroyed view reads as null instead of dangling. CustomScrollBehavior shares no
 * state with this; it only answers which pointer kinds drag.
 */
#include "core/widgets/scroll/scroll_helpers.h"

#include <QEasingCurve>
#include <QPropertyAnimation>
#include <QQmlEngine>
#include <QQuickItem>

#include <algorithm>

namespace mirvex {

bool ScrollHelpers::isScrollView(const QQuickItem* item)
{
    return item->inherits("QQuickFlickable");
}

namespace {

void animateTo(QQuickItem* flickable, const char* property, double value)
{
    // qFuzzyCompare does not work against 0, a common offset, so both sides are shifted by 1.
    if (qFuzzyCompare(flickable->property(property).toDouble() + 1, value + 1))
        return;
    // The flickable is the parent, so the animation cannot outlive it. With no start value set, it
    // begins from the property's current value.
    auto* animation = new QPropertyAnimation(flickable, property, flickable);
    animation->setDuration(ScrollHelpers::kDurationMs);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setEndValue(value);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

ScrollHelpers* ScrollHelpers::instance()
{
    static ScrollHelpers* helpers = new ScrollHelpers(); // lives until the process ends
    return helpers;
}

ScrollHelpers* ScrollHelpers::create(QQmlEngine*, QJSEngine*)
{
    // Without this the QML engine would own the singleton and delete it on teardown, while the
    // static pointer in instance() would still hand it out.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

// A key holds one view: a later view replaces the earlier one, and a null view clears the key
// whichever view held it.
void ScrollHelpers::registerKey(QQuickItem* view, const QString& key)
{
    if (view)
        m_views.insert(key, view);
    else
        m_views.remove(key);
}

QQuickItem* ScrollHelpers::viewFor(const QString& key) const
{
    // An unknown key gives a null QPointer, so callers see the same null as for a destroyed view.
    return m_views.value(key).data();
}

double ScrollHelpers::targetOffset(double start, double extent, double viewport, double alignment, double minimum,
                                   double maximum)
{
    // The free space is shared out by the alignment. A part at 500 that is 100 long, in a viewport
    // of 300 at 0.5, gives 500 - 0.5 * 200 = 400; at 1 it gives 300, so both ends meet at 600.
    const double target = start - alignment * (viewport - extent);
    // std::clamp is undefined when its upper bound is below the lower one, so a maximum under the
    // minimum is raised to it.
    return std::clamp(target, minimum, std::max(minimum, maximum));
}

void ScrollHelpers::scrollTo(const QString& key, double alignment)
{
    QQuickItem* view = viewFor(key);
    if (!view || !view->window())
        return;
    for (QQuickItem* scroll = view->parentItem(); scroll; scroll = scroll->parentItem()) {
        if (!isScrollView(scroll))
            continue;
        auto* content = scroll->property("contentItem").value<QQuickItem*>();
        if (!content)
            continue;
        // Measured in content coordinates, which do not depend on how far this scroller has
        // already moved.
        const QRectF box = view->mapRectToItem(content, QRectF(0, 0, view->width(), view->height()));
        // A list's content need not begin at 0, so the scroll range below is counted from the
        // origin.
        const double originY = scroll->property("originY").toDouble();
        const double originX = scroll->property("originX").toDouble();
        const double contentHeight = scroll->property("contentHeight").toDouble();
        const double contentWidth = scroll->property("contentWidth").toDouble();
        if (contentHeight > scroll->height()) {
            animateTo(scroll, "contentY",
                      targetOffset(box.y(), box.height(), scroll->height(), alignment, originY,
                                   originY + contentHeight - scroll->height()));
        }
        if (contentWidth > scroll->width()) {
            animateTo(scroll, "contentX",
                      targetOffset(box.x(), box.width(), scroll->width(), alignment, originX,
                                   originX + contentWidth - scroll->width()));
        }
    }
}

QStringList CustomScrollBehavior::dragDeviceNames()
{
    return {QStringLiteral("touch"), QStringLiteral("mouse"), QStringLiteral("stylus"),
            QStringLiteral("invertedStylus"), QStringLiteral("trackpad")};
}

bool CustomScrollBehavior::dragsWith(QInputDevice::DeviceType type, QPointingDevice::PointerType pointer)
{
    switch (type) {
    case QInputDevice::DeviceType::TouchScreen:
    case QInputDevice::DeviceType::Mouse:
    case QInputDevice::DeviceType::TouchPad:
        return true;
    case QInputDevice::DeviceType::Stylus:
    case QInputDevice::DeviceType::Airbrush:
        // A tablet device counts only with its pen tip or eraser; with another pointer type it
        // does not drag.
        return pointer == QPointingDevice::PointerType::Pen || pointer == QPointingDevice::PointerType::Eraser;
    default:
        return false;
    }
}

} // namespace mirvex
