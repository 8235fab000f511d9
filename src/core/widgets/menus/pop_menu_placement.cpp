/*
 * Exposes the pop-up placement of MenuLayout to QML as a stateless object that only forwards.
 */
#include "core/widgets/menus/pop_menu_placement.h"

#include "core/widgets/menus/menu_layout.h"

namespace mirvex {

QPointF PopMenuPlacement::place(const QPointF& point, const QSizeF& overlay, const QSizeF& menu) const
{
    return MenuLayout::popupMenuPosition(point, overlay, menu);
}

} // namespace mirvex
