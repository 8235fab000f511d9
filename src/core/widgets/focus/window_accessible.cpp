/*
 * Presents a Qt Quick window to a screen reader as the root of its nodes. child, childCount,
 * indexOfChild and childAt all rest on shownNodes, which looks for a modal layer anew at each
 * question, so opening or closing a dialog changes the very next answer. The window is held by a
 * weak pointer: after it is destroyed the list is empty and the other answers fall back to
 * defaults.
 */
#include "window_accessible.h"

#include "core/widgets/focus/reader_tree.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

namespace mirvex {

namespace {

// A layer that blocks the page: a dialog's route, or an item that says so (`modalLayer`, e.g. the PIN lock).
bool isModalLayer(const QQuickItem* item)
{
    // A hidden layer blocks nothing, even if it stays among the window's items. An item without a
    // `modalLayer` property yields an invalid value, which reads as false.
    return item->isVisible() && (item->inherits("mirvex::DialogRoute") || item->property("modalLayer").toBool());
}

QAccessibleInterface* windowFactory(const QString&, QObject* object)
{
    auto* window = qobject_cast<QQuickWindow*>(object);
    return window ? new WindowAccessible(window) : nullptr;
}

} // namespace

void WindowAccessible::install()
{
    QAccessible::installFactory(windowFactory);
}

WindowAccessible::WindowAccessible(QQuickWindow* window) : QAccessibleObject(window), m_window(window) {}

QList<QQuickItem*> WindowAccessible::shownNodes(const QQuickWindow* window)
{
    if (!window)
        return {};
    QQuickItem* content = window->contentItem();
    // The topmost modal layer by stacking order, the later one among equals.
    QQuickItem* top = nullptr;
    // Only direct children of the content item count as layers. With z values 10, 10 and 5 the
    // second wins: it replaces the first because of >=, and the third is lower.
    for (QQuickItem* child : content->childItems()) {
        if (isModalLayer(child) && (!top || child->z() >= top->z()))
            top = child;
    }
    // A layer that is a node itself is the single top node, and its contents are reached through
    // it; otherwise its own nodes stand in for it.
    if (top)
        return reader::isNode(top) ? QList<QQuickItem*>{top} : reader::childNodes(top);
    return reader::childNodes(content);
}

bool WindowAccessible::isValid() const
{
    return !m_window.isNull();
}

QWindow* WindowAccessible::window() const
{
    return m_window;
}

QAccessibleInterface* WindowAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(qApp);
}

QAccessibleInterface* WindowAccessible::child(int index) const
{
    const QList<QQuickItem*> nodes = shownNodes(m_window);
    return index >= 0 && index < nodes.size() ? QAccessible::queryAccessibleInterface(nodes.at(index)) : nullptr;
}

int WindowAccessible::childCount() const
{
    return int(shownNodes(m_window).size());
}

// Gives -1 for a page node while a modal layer hides the page from the list.
int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    return int(shownNodes(m_window).indexOf(qobject_cast<QQuickItem*>(child->object())));
}

QAccessibleInterface* WindowAccessible::childAt(int x, int y) const
{
    for (int i = childCount() - 1; i >= 0; --i) {
        QAccessibleInterface* node = child(i);
        if (node && !node->state().invisible && node->rect().contains(x, y))
            return node;
    }
    return nullptr;
}

// The focused item may lie at any depth, so its node need not be one of child()'s.
QAccessibleInterface* WindowAccessible::focusChild() const
{
    QQuickItem* focused = m_window ? m_window->activeFocusItem() : nullptr;
    return focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
}

QString WindowAccessible::text(QAccessible::Text type) const
{
    return type == QAccessible::Name && m_window ? m_window->title() : QString();
}

QRect WindowAccessible::rect() const
{
    // The origin and size of the window's content, without the system's frame.
    return m_window ? QRect(m_window->mapToGlobal(QPoint(0, 0)), m_window->size()) : QRect();
}

QAccessible::Role WindowAccessible::role() const
{
    return QAccessible::Window;
}

QAccessible::State WindowAccessible::state() const
{
    QAccessible::State state;
    if (!m_window)
        return state;
    state.active = m_window->isActive();
    state.invisible = !m_window->isVisible();
    return state;
}

} // namespace mirvex
