#include "dialog_focus_trap.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace mirvex {

namespace {

// The window's focus chain is finite; this bounds a walk through a chain that never meets the scope again.
constexpr int kMaxChainSteps = 2000;

} // namespace

DialogFocusTrap::DialogFocusTrap(QQuickItem* scope, QQuickWindow* window)
    : QObject(scope), m_scope(scope), m_window(window)
{
    if (m_window)
        m_window->installEventFilter(this);
}

DialogFocusTrap::~DialogFocusTrap()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

bool DialogFocusTrap::holds(const QQuickItem* item) const
{
    return item && m_scope && (item == m_scope || m_scope->isAncestorOf(item));
}

bool DialogFocusTrap::above(const QQuickItem* item) const
{
    // The window's own layer that holds the item, compared with the dialog's: a pop-up opened from the dialog
    // stands above it, the page stands below it.
    const QQuickItem* content = m_window ? m_window->contentItem() : nullptr;
    const QQuickItem* layer = item;
    while (layer && layer->parentItem() && layer->parentItem() != content)
        layer = layer->parentItem();
    return layer && layer->parentItem() == content && layer != m_scope && layer->z() > m_scope->z();
}

QQuickItem* DialogFocusTrap::nextStop(QQuickItem* scope, QQuickItem* from, bool forward)
{
    if (!scope || !from)
        return nullptr;
    QQuickItem* item = from;
    for (int i = 0; i < kMaxChainSteps; ++i) {
        item = item->nextItemInFocusChain(forward);
        if (!item || item == from)
            break;
        if (item != scope && scope->isAncestorOf(item))
            return item;
    }
    // Back at the start: it is the only stop, when it is one at all.
    return item == from && from != scope && scope->isAncestorOf(from) ? from : nullptr;
}

bool DialogFocusTrap::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The type first: the window's own events while it is destroyed must not reach the typed pointer.
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) ||
        watched != m_window || !m_scope || !m_scope->isVisible())
        return QObject::eventFilter(watched, event);

    QQuickItem* focused = m_window->activeFocusItem();
    if (above(focused))
        return QObject::eventFilter(watched, event);
    // The focus left the dialog (its item went away, or the page took it): the dialog takes the key.
    if (!holds(focused))
        m_scope->forceActiveFocus(Qt::OtherFocusReason);

    auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (!tab || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return QObject::eventFilter(watched, event);
    if (type == QEvent::KeyPress) {
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        QQuickItem* from = m_window->activeFocusItem();
        if (QQuickItem* next = nextStop(m_scope, from ? from : m_scope.data(), forward); next && next != from)
            next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
    // Tab is the trap's own key: no shortcut and no item outside sees it.
    key->accept();
    return true;
}

} // namespace mirvex
