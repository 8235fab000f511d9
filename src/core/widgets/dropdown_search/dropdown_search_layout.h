#pragma once

#include <QRectF>
#include <QSizeF>

namespace mirvex {

// Where the dropdown search's pop-up opens.
class DropdownSearchLayout
{
public:
    // The rectangle the pop-up is anchored to, in overlay coordinates: from the field's top-left corner, moved up
    // by min(options / 4, 2) row heights, to the point w to the right (or left) of that corner, where w is the
    // field's width or the minimum pop-up width, whichever is larger, but at most windowWidth - minPopupWidth.
    // It opens to the left in right-to-left layouts and when the minimum width exceeds the room to the right.
    [[nodiscard]] static QRectF anchorRect(const QRectF& field, int optionCount, double rowHeight, double minPopupWidth,
                                           double windowWidth, double maxRightWidth, bool rightToLeft);

    struct Input
    {
        QSizeF overlay;
        QRectF anchor;
        // The pop-up's own height.
        double contentHeight = 0;
        double keyboardInset = 0;
        double safeTop = 0;
        double safeBottom = 0;
        // One responsive size.
        double unit = 0;
    };
    // The pop-up's largest size: the anchor's width, and the room from the anchor's bottom to the overlay's
    // bottom less 4 units, the keyboard and the safe-area paddings.
    [[nodiscard]] static QSizeF maxSize(const Input& input);
    // The room from the field's top (the anchor's bottom) up to the overlay's top, less 4 units and the top safe
    // area.
    [[nodiscard]] static double roomAbove(const Input& input);
    // Its top-left: at the anchor, moved up to end at the keyboard or screen bottom, then 0.4 units lower. When the
    // content does not fit below and there is more room above, it opens upward instead, as high as the content
    // (at most the room above), ending at the field's top.
    [[nodiscard]] static QRectF popupRect(const Input& input);
};

} // namespace mirvex
