/*
 * Computes a focused menu's rectangle in window coordinates from plain numbers, keeping no state.
 * The height comes first, because the choice between opening below and above the button depends on
 * it.
 */
#include "core/widgets/focused_menu/focused_menu_layout.h"

#include <algorithm>

namespace mirvex {

double FocusedMenuLayout::menuHeight(const Input& in)
{
    const double row = in.unit * in.itemHeightFactor;
    // Each row is followed by a 1 px gap; the list ends in 3 units of space.
    double content = in.rows * row + in.rows + 3 * in.unit;
    // With unit 2, factor 8 and 5 visible rows, a row is 16 and the cap 85: 3 rows need 57 and
    // fit, 10 need 176 and are cut to 85.
    double cap = in.maxVisible * row + in.maxVisible;
    // Added to both sides, so a header or footer takes no room from the rows.
    for (const double extra : {in.headerHeight, in.footerHeight}) {
        content += extra;
        cap += extra;
    }
    return std::min(content, cap);
}

QRectF FocusedMenuLayout::place(const Input& in)
{
    const double width = in.menuWidth > 0 ? in.menuWidth : in.unit * (in.mobile ? 70 : 50);
    const double height = menuHeight(in);
    // Right-aligned, a 500 wide menu for an 80 wide button at 700 starts at 280; both end at 780.
    const double left = in.button.x() + width >= in.window.width() ? in.button.x() - width + in.button.width()
                                                                   : in.button.x() + in.unit * (in.mobile ? 0.1 : 1);
    double top = in.button.y() + height + in.button.height() >= in.window.height() ? in.button.y() - height
                                                                                   : in.button.y() + in.button.height();
    top += in.unit * (in.mobile ? 0.8 : 1.8);
    return {left, top, width, height};
}

QRectF FocusedMenuLayout::place(const QRectF& button, const QSizeF& window, double unit, bool mobile, int rows,
                                int maxVisible, double itemHeightFactor, double menuWidth, double headerHeight,
                                double footerHeight)
{
    return place(
        Input{button, window, unit, mobile, rows, maxVisible, itemHeightFactor, menuWidth, headerHeight, footerHeight});
}

} // namespace mirvex
