#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace mirvex {

// Where an anchored menu sits, in overlay coordinates.
struct MenuLayoutInput
{
    // The overlay's size; the menu may use it less kMenuScreenPadding on every side.
    QSizeF overlay;
    // The anchor's rectangle in overlay coordinates.
    QRectF anchor;
    // The menu's own size, already within the overlay's room.
    QSizeF menu;
    // The point of the anchor the menu wants to start at, as fractions of its rectangle (0 = start/top,
    // 1 = end/bottom); a top-level menu uses the bottom-start corner, a nested one the top-end corner.
    QPointF alignment{0.0, 1.0};
    bool rightToLeft = false;
    // The parent menu lays out vertically: off an edge, a nested menu first tries the anchor's other side.
    bool nested = false;
    // Room kept free for an on-screen keyboard below the menu.
    double keyboardHeight = 0;
    // Sub-screens of a display split by display features; empty for one screen.
    QList<QRectF> subScreens;
};

class MenuLayout
{
public:
    static constexpr double kMenuScreenPadding = 8;

    // The most room the menu may take.
    [[nodiscard]] static QSizeF maxMenuSize(QSizeF overlay);
    // The sub-screen that holds the anchor: the one whose centre lies nearest the anchor's centre.
    [[nodiscard]] static QRectF region(const MenuLayoutInput& input);
    // The menu's top-left corner.
    [[nodiscard]] static QPointF position(const MenuLayoutInput& input);
    // Whether the menu would be moved above its anchor.
    [[nodiscard]] static bool opensAbove(const MenuLayoutInput& input);

    // The standard pop-up menu opened from a point: it extends from the point towards the side with more room
    // and stays kMenuScreenPadding inside the overlay.
    [[nodiscard]] static QPointF popupMenuPosition(QPointF point, QSizeF overlay, QSizeF menu);
};

} // namespace mirvex
