/*
 * Turns an Up or Down key into a short animated scroll of the page's contentY. handleKey checks
 * that the focused item does not claim the arrows, finds the Flickable at or below m_view, gets
 * the new offset from target and starts an animation towards it. The running animation is shared
 * state: the next key reads its end value, and setScrollView stops it when the page changes.
 */
#include "features/home/view/desktop_home_keyboard_listener.h"

#include <QEasingCurve>
#include <QPropertyAnimation>

#include <QQueue>

#include <algorithm>

namespace mirvex {

DesktopHomeKeyboardListener::DesktopHomeKeyboardListener(QObject* parent) : QObject(parent) {}

std::optional<double> DesktopHomeKeyboardListener::target(double offset, double maxExtent, bool up)
{
    const double max = std::max(0.0, maxExtent);
    if ((up && offset <= 0) || (!up && offset >= max))
        return std::nullopt;
    // With a maximum of 1000, a step down from 950 stops at 1000 instead of 1030.
    return std::clamp(up ? offset - kStep : offset + kStep, 0.0, max);
}

bool DesktopHomeKeyboardListener::focusOwnsArrowKeys(const QQuickItem* focused)
{
    for (const QQuickItem* item = focused; item; item = item->parentItem()) {
        if (item->property("ownsArrowKeys").toBool())
            return true;
    }
    return false;
}

QQuickItem* DesktopHomeKeyboardListener::pageScrollView(QQuickItem* page)
{
    constexpr int kHorizontalFlick = 1; // Flickable.HorizontalFlick
    // Breadth first, so the page's own scroll view comes before the lists inside it.
    QQueue<QQuickItem*> queue;
    if (page && page->isVisible())
        queue.enqueue(page);
    while (!queue.isEmpty()) {
        QQuickItem* item = queue.dequeue();
        if (item->inherits("QQuickFlickable") && item->property("flickableDirection").toInt() != kHorizontalFlick)
            return item;
        // A hidden child is skipped with everything below it, so the lists of a part that is not
        // shown cannot match.
        for (QQuickItem* child : item->childItems()) {
            if (child->isVisible())
                queue.enqueue(child);
        }
    }
    return nullptr;
}

void DesktopHomeKeyboardListener::setScrollView(QQuickItem* view)
{
    if (m_view == view)
        return;
    if (m_animation)
        m_animation->stop();
    m_view = view;
    Q_EMIT scrollViewChanged();
}

bool DesktopHomeKeyboardListener::handleKey(int key, QQuickItem* focused)
{
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    if (focusOwnsArrowKeys(focused))
        return false;
    QQuickItem* view = pageScrollView(m_view);
    if (!view)
        return false;
    const double maxExtent = view->property("contentHeight").toDouble() - view->height();
    // A step started while the last one still runs goes on from where that one was heading.
    double offset = view->property("contentY").toDouble();
    // With a step from 0 to 80 still running, another Down counts from 80 and aims at 160, however
    // little has moved so far.
    if (m_animation && m_animation->targetObject() == view && m_animation->state() == QAbstractAnimation::Running) {
        offset = m_animation->endValue().toDouble();
        m_animation->stop();
    }
    const std::optional<double> to = target(offset, maxExtent, key == Qt::Key_Up);
    if (!to)
        return false;
    // An animation still running here drives another view, as one on this view was stopped above.
    if (m_animation)
        m_animation->stop();
    auto* animation = new QPropertyAnimation(view, "contentY", this);
    animation->setDuration(kDurationMs);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    // No start value is set, so Qt begins at the current contentY.
    animation->setEndValue(*to);
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return true;
}

} // namespace mirvex
