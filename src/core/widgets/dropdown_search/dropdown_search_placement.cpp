/*
 * Passes QML's arguments on to DropdownSearchLayout, adding the one value that has to be measured
 * first, the room to the field's right.
 */
#include "core/widgets/dropdown_search/dropdown_search_placement.h"

#include "core/responsiveness/responsiveness.h"
#include "core/widgets/dropdown_search/dropdown_search_layout.h"

namespace mirvex {

QRectF DropdownSearchPlacement::anchorRect(const QRectF& field, int optionCount, double rowHeight, double minPopupWidth,
                                           const QSizeF& window, bool rightToLeft) const
{
    // When this is less than minPopupWidth, the layout opens the pop-up leftwards even in
    // left-to-right text.
    const double maxRight = RenderBoxExt::maxRightWidth(window, field, {});
    return DropdownSearchLayout::anchorRect(field, optionCount, rowHeight, minPopupWidth, window.width(), maxRight,
                                            rightToLeft);
}

QRectF DropdownSearchPlacement::popupRect(const QSizeF& overlay, const QRectF& anchor, double contentHeight,
                                          double unit) const
{
    // The keyboard and safe-area fields keep their default of 0, so only the margin of 4 units
    // reduces the room.
    DropdownSearchLayout::Input input;
    input.overlay = overlay;
    input.anchor = anchor;
    input.contentHeight = contentHeight;
    input.unit = unit;
    return DropdownSearchLayout::popupRect(input);
}

} // namespace mirvex
