/*
 * Sorts a content item's children by position, first y and then x, by restacking them. New
 * children and changes of a child's y end in one queued pass, which sorts when the focus is inside
 * the content and otherwise marks the order stale. The window's focus changes then trigger the
 * postponed sort. A new content or window drops the old connections before making its own, so
 * signals of the former list no longer reach this object.
 */
#include "features/wallet/view/row_focus_order.h"

#include <algorithm>

namespace mirvex {

RowFocusOrder::RowFocusOrder(QObject* parent) : QObject(parent) {}

void RowFocusOrder::setContent(QQuickItem* content)
{
    if (content == m_content)
        return;
    if (m_content)
        disconnect(m_content, nullptr, this, nullptr);
    for (QQuickItem* child : std::as_const(m_followed))
        disconnect(child, nullptr, this, nullptr);
    m_followed.clear();
    m_content = content;
    if (m_content) {
        connect(m_content, &QQuickItem::childrenChanged, this, &RowFocusOrder::follow);
        connect(m_content, &QQuickItem::windowChanged, this, &RowFocusOrder::watchWindow);
    }
    watchWindow();
    follow();
    Q_EMIT contentChanged();
}

void RowFocusOrder::follow()
{
    if (!m_content)
        return;
    // A row that moves (its balance passed another's) changes place without a change of the children.
    for (QQuickItem* child : m_content->childItems()) {
        if (m_followed.contains(child))
            continue;
        m_followed.insert(child);
        connect(child, &QQuickItem::yChanged, this, &RowFocusOrder::schedule);
        // The set holds raw pointers. Without this removal a new row created at a freed address
        // would count as followed and get no connections.
        connect(child, &QObject::destroyed, this, [this, child] { m_followed.remove(child); });
    }
    schedule();
}

void RowFocusOrder::schedule()
{
    // Ten rows moving in one layout pass lead to one sort: the flag stays set until the queued
    // call runs.
    if (m_queued)
        return;
    // Once the list has placed the rows it just made.
    m_queued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_queued = false;
            if (focusInside())
                sortNow();
            else
                m_stale = true;
        },
        Qt::QueuedConnection);
}

void RowFocusOrder::watchWindow()
{
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    m_window = m_content ? m_content->window() : nullptr;
    if (m_window)
        connect(m_window, &QQuickWindow::activeFocusItemChanged, this, &RowFocusOrder::focusMoved);
}

void RowFocusOrder::focusMoved()
{
    if (m_stale && focusInside())
        sortNow();
}

bool RowFocusOrder::focusInside() const
{
    const QQuickItem* focused = m_window ? m_window->activeFocusItem() : nullptr;
    return focused && m_content && m_content->isAncestorOf(focused);
}

bool RowFocusOrder::sortNow()
{
    m_stale = false;
    if (!m_content)
        return false;
    const QList<QQuickItem*> children = m_content->childItems();
    QList<QQuickItem*> sorted = children;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QQuickItem* a, const QQuickItem* b) {
        return a->y() < b->y() || (a->y() == b->y() && a->x() < b->x());
    });
    // An empty content also leaves here, so the first() calls below have an element.
    if (sorted == children)
        return false;
    // With A, B, C at y 40, 0, 20 the target is B, C, A. B goes before A, giving B, A, C; at index
    // 1 C goes after B, and A is then in place.
    if (children.first() != sorted.first())
        sorted.first()->stackBefore(children.first());
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        if (m_content->childItems().at(i) != sorted.at(i))
            sorted.at(i)->stackAfter(sorted.at(i - 1));
    }
    return true;
}

} // namespace mirvex
