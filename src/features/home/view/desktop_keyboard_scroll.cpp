/*
 * Scrolls one given Flickable by a fixed step on an Up or Down key. handleKey works on m_view
 * itself, which must be visible, and leaves the key alone while the focus is in an item that owns
 * the arrows. target decides the new offset, and an animation of contentY, kept in m_animation,
 * carries it out.
 */
#include "features/home/view/desktop_keyboard_scroll.h"

#include <QEasingCurve>
#include <QPropertyAnimation>

#include <algorithm>

namespace mirvex {

DesktopKeyboardScroll::DesktopKeyboardScroll(QObject* parent) : QObject(parent) {}

std::optional<double> DesktopKeyboardScroll::target(double offset, double maxExtent, bool up)
{
    // Content shorter than the view gives a negative extent; taken as 0, it makes both directions
    // return none at offset 0.
    const double max = std::max(0.0, maxExtent);
    if ((up && offset <= 0) || (!up && offset >= max))
        return std::nullopt;
    return std::clamp(up ? offset - kStep : offset + kStep, 0.0, max);
}

bool DesktopKeyboardScroll::focusOwnsArrowKeys(const QQuickItem* focused)
{
    for (const QQuickItem* item = focused; item; item = item->parentItem()) {
        if (item->property("ownsArrowKeys").toBool())
            return true;
    }
    return false;
}

void DesktopKeyboardScroll::setScrollView(QQuickItem* view)
{
    if (m_view == view)
        return;
    if (m_animation)
        m_animation->stop();
    m_view = view;
    Q_EMIT scrollViewChanged();
}

bool DesktopKeyboardScroll::handleKey(int key, QQuickItem* focused)
{
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    if (!m_view || !m_view->isVisible() || focusOwnsArrowKeys(focused))
        return false;
    const double maxExtent = m_view->property("contentHeight").toDouble() - m_view->height();
    // A step started while the last one still runs goes on from where that one was heading.
    double offset = m_view->property("contentY").toDouble();
    // setScrollView stops the animation before it changes the view, so one that still runs belongs
    // to m_view.
    if (m_animation && m_animation->state() == QAbstractAnimation::Running) {
        offset = m_animation->endValue().toDouble();
        m_animation->stop();
    }
    const std::optional<double> to = target(offset, maxExtent, key == Qt::Key_Up);
    if (!to)
        return false;
    auto* animation = new QPropertyAnimation(m_view, "contentY", this);
    animation->setDuration(kDurationMs);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setEndValue(*to);
    m_animation = animation;
    // Qt deletes the animation once it has stopped, and the QPointer then reads null, so the next
    // key finds no stale pointer.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return true;
}

} // namespace mirvex
