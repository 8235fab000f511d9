/*
 * Keeps the open state of a tree of menu anchors and lets a controller drive one of them from
 * outside. Calls on the controller go to its attached anchor, whose open-state signal the
 * controller passes on. Anchors link to each other through setParentAnchor(); opening one closes
 * its siblings, and closing one closes its descendants. Changes are reported up through the
 * parents. The links are guarded pointers, so a destroyed object reads as null.
 */
#include "core/widgets/menus/custom_menu_controller.h"

#include "core/responsiveness/responsiveness.h"
#include "core/widgets/menus/menu_layout.h"

#include <QDebug>

namespace mirvex {

CustomMenuController::CustomMenuController(QObject* parent) : QObject(parent) {}

bool CustomMenuController::check(const char* what) const
{
    // A destroyed anchor counts as none. Callers that may run without an anchor test attached()
    // first, since even isOpen() logs here.
    if (m_anchor)
        return true;
    qCritical("CustomMenuController::%s called without an attached anchor", what);
    return false;
}

void CustomMenuController::open()
{
    if (check("open"))
        m_anchor->open();
}

void CustomMenuController::close()
{
    if (check("close"))
        m_anchor->close();
}

bool CustomMenuController::isOpen() const
{
    return check("isOpen") && m_anchor->isOpen();
}

void CustomMenuController::attach(CustomMenuAnchorState* anchor)
{
    if (m_anchor == anchor)
        return;
    // The old anchor's signals must stop reaching this controller, or its changes would be
    // announced as the new one's.
    if (m_anchor)
        disconnect(m_anchor, nullptr, this, nullptr);
    m_anchor = anchor;
    if (m_anchor)
        connect(m_anchor, &CustomMenuAnchorState::isOpenChanged, this, &CustomMenuController::isOpenChanged);
    Q_EMIT attachedChanged();
    // Sent without comparing, as the new anchor may be in a different state from the last.
    Q_EMIT isOpenChanged();
}

void CustomMenuController::detach(CustomMenuAnchorState* anchor)
{
    // An anchor that another one has replaced still holds this controller and detaches later; it
    // must not remove its successor.
    if (m_anchor != anchor)
        return;
    if (m_anchor)
        disconnect(m_anchor, nullptr, this, nullptr);
    m_anchor = nullptr;
    Q_EMIT attachedChanged();
    Q_EMIT isOpenChanged();
}

CustomMenuAnchorState::CustomMenuAnchorState(QObject* parent) : QObject(parent) {}

CustomMenuAnchorState::~CustomMenuAnchorState()
{
    // The disposing close updates the state of the whole branch but skips closed() and the notices
    // to parents.
    if (m_open)
        closeMenu(true);
    if (m_parent)
        m_parent->m_children.removeAll(this);
    m_children.clear();
    if (m_controller)
        m_controller->detach(this);
}

void CustomMenuAnchorState::setController(CustomMenuController* controller)
{
    if (m_controller == controller)
        return;
    if (m_controller)
        m_controller->detach(this);
    m_controller = controller;
    if (m_controller)
        m_controller->attach(this);
    Q_EMIT controllerChanged();
}

void CustomMenuAnchorState::setParentAnchor(CustomMenuAnchorState* parent)
{
    // An anchor that was its own parent would keep root() looping forever.
    if (m_parent == parent || parent == this)
        return;
    if (m_parent)
        m_parent->m_children.removeAll(this);
    m_parent = parent;
    if (m_parent)
        m_parent->m_children.append(this);
    Q_EMIT parentAnchorChanged();
}

QList<CustomMenuAnchorState*> CustomMenuAnchorState::children() const
{
    QList<CustomMenuAnchorState*> out;
    for (const auto& child : m_children) {
        if (child)
            out.append(child);
    }
    return out;
}

CustomMenuAnchorState* CustomMenuAnchorState::root()
{
    CustomMenuAnchorState* anchor = this;
    while (anchor->m_parent)
        anchor = anchor->m_parent;
    return anchor;
}

void CustomMenuAnchorState::open()
{
    if (m_open)
        return;
    if (m_parent) {
        // This anchor is itself among the parent's children, but it is still closed here, so only
        // open siblings are affected.
        m_parent->closeChildren(false);
        m_parent->childChangedOpenState();
    }
    setOpen(true);
    Q_EMIT opened();
}

void CustomMenuAnchorState::closeMenu(bool inDispose)
{
    if (!m_open)
        return;
    // Children go first: with A holding B and B holding C, all open, closed() is emitted by C,
    // then B, then A.
    closeChildren(inDispose);
    setOpen(false);
    if (inDispose)
        return;
    if (m_parent)
        m_parent->childChangedOpenState();
    Q_EMIT closed();
}

void CustomMenuAnchorState::closeChildren(bool inDispose)
{
    // A copy: closing a child can change the list.
    const auto children = m_children;
    for (const auto& child : children) {
        if (child)
            child->closeMenu(inDispose);
    }
}

void CustomMenuAnchorState::childChangedOpenState()
{
    // The notice climbs before it is emitted, so the topmost anchor signals first and the direct
    // parent last.
    if (m_parent)
        m_parent->childChangedOpenState();
    Q_EMIT childOpenStateChanged();
}

void CustomMenuAnchorState::outsideTap()
{
    // close() returns at once when this anchor is closed, so open children are closed separately.
    closeChildren(false);
    close();
}

bool CustomMenuAnchorState::dismiss()
{
    if (!m_open)
        return false;
    root()->close();
    return true;
}

void CustomMenuAnchorState::windowResized(double width, double height)
{
    const QSizeF size(width, height);
    // The stored size starts out empty, so the first call only records it. Going from 800x600 to
    // 800x500 then closes the tree.
    if (!m_viewSize.isEmpty() && size != m_viewSize)
        root()->close();
    m_viewSize = size;
}

QPointF CustomMenuAnchorState::placeMenu(const QRectF& anchor, const QSizeF& overlay, const QSizeF& menu,
                                         bool rightToLeft) const
{
    MenuLayoutInput input;
    input.overlay = overlay;
    input.anchor = anchor;
    // Each side is capped on its own: a 300x900 menu under a 400x600 limit is placed as 300x600.
    input.menu = menu.boundedTo(MenuLayout::maxMenuSize(overlay));
    input.rightToLeft = rightToLeft;
    input.nested = m_parent != nullptr;
    input.alignment = input.nested ? QPointF(1.0, 0.0) : QPointF(0.0, 1.0);
    input.keyboardHeight = RenderBoxExt::keyboardHeight(overlay, 0);
    return MenuLayout::position(input);
}

void CustomMenuAnchorState::setOpen(bool open)
{
    // isOpenChanged() is emitted only on a real change.
    if (m_open == open)
        return;
    m_open = open;
    Q_EMIT isOpenChanged();
}

} // namespace mirvex
