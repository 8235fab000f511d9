/*
 * Computes the pop-up's geometry from its arguments alone and keeps no state. anchorRect turns the
 * field into an anchor, and popupRect uses that anchor with maxSize and roomAbove to choose
 * between opening downward and upward. The rules rely on the anchor's bottom edge being the
 * field's top.
 */
#include "core/widgets/dropdown_search/dropdown_search_layout.h"

#include <algorithm>

namespace mirvex {

QRectF DropdownSearchLayout::anchorRect(const QRectF& field, int optionCount, double rowHeight, double minPopupWidth,
                                        double windowWidth, double maxRightWidth, bool rightToLeft)
{
    // With rows of 40, two options raise the start by 20, and eight or more by the limit of 80.
    // The cast keeps fractions that integer division would lose.
    const double shift = std::min(static_cast<double>(optionCount) / 4.0, 2.0) * rowHeight;
    double width = std::max(field.width(), minPopupWidth);
    width = std::min(width, windowWidth - minPopupWidth);
    const bool leftwards = rightToLeft || minPopupWidth > maxRightWidth;
    const QPointF start(field.left(), field.top() - shift);
    const QPointF end(leftwards ? field.left() - width : field.left() + width, field.top());
    // When opening leftwards the end lies left of the start; normalizing swaps the edges so the
    // width is positive.
    return QRectF(start, end).normalized();
}

QSizeF DropdownSearchLayout::maxSize(const Input& input)
{
    const double height = input.overlay.height() - input.anchor.bottom() - 4 * input.unit - input.keyboardInset -
                          (input.safeTop + input.safeBottom);
    return {std::max(0.0, input.anchor.width()), std::clamp(height, 0.0, input.overlay.height())};
}

double DropdownSearchLayout::roomAbove(const Input& input)
{
    return std::max(0.0, input.anchor.bottom() - 4 * input.unit - input.safeTop);
}

QRectF DropdownSearchLayout::popupRect(const Input& input)
{
    const QSizeF max = maxSize(input);
    // Near the window's bottom a pop-up that does not fit below would shrink to its search box; it opens upward,
    // ending at the field's top, when there is more room there.
    const double above = roomAbove(input);
    // With an overlay of 800, an anchor bottom of 700, a unit of 10 and no insets, there is room
    // for 60 below and 660 above, so content of 300 opens upward from 400 to 700.
    if (input.contentHeight > max.height() && above > max.height()) {
        const double height = std::min(input.contentHeight, above);
        return {input.anchor.left(), input.anchor.bottom() - height, max.width(), height};
    }
    const double height = std::min(input.contentHeight, max.height());
    double top = input.anchor.top();
    const double bottom = input.overlay.height() - input.keyboardInset;
    if (top + height > bottom)
        top = bottom - height;
    top += 0.4 * input.unit;
    return {input.anchor.left(), top, max.width(), height};
}

} // namespace mirvex
