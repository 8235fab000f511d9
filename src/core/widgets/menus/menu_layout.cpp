/*
 * Pure geometry that turns an anchor, a menu size and an overlay into the menu's top-left corner,
 * with nothing stored between calls. position() picks one sub-screen through region(), derives a
 * preferred corner from the alignment, then corrects each axis on its own against that
 * sub-screen's edges. opensAbove() repeats the calculation, so both agree for the same input.
 * popupMenuPosition() is a separate path that starts from a point and ignores sub-screens.
 */
#include "core/widgets/menus/menu_layout.h"

#include <QLineF>

#include <algorithm>
#include <limits>

namespace mirvex {

QSizeF MenuLayout::maxMenuSize(QSizeF overlay)
{
    return {std::max(0.0, overlay.width() - 2 * kMenuScreenPadding),
            std::max(0.0, overlay.height() - 2 * kMenuScreenPadding)};
}

QRectF MenuLayout::region(const MenuLayoutInput& input)
{
    if (input.subScreens.isEmpty())
        return QRectF(QPointF(0, 0), input.overlay);
    const QPointF centre = input.anchor.center();
    QRectF best = input.subScreens.first();
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const QRectF& screen : input.subScreens) {
        const double distance = QLineF(centre, screen.center()).length();
        // Strictly nearer: on a tie the earlier sub-screen stays.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = screen;
        }
    }
    return best;
}

QPointF MenuLayout::position(const MenuLayoutInput& input)
{
    const QRectF screen = region(input);
    const QRectF& anchor = input.anchor;
    const double w = input.menu.width();
    const double h = input.menu.height();

    // Right-to-left mirrors the fraction and then hangs the menu leftwards: for an anchor from 100
    // to 150, alignment 0 and a menu 80 wide, x is 150 - 80 = 70.
    const double ax = input.rightToLeft ? 1.0 - input.alignment.x() : input.alignment.x();
    double x = anchor.left() + ax * anchor.width();
    double y = anchor.top() + input.alignment.y() * anchor.height();
    if (input.rightToLeft)
        x -= w;

    if (w >= screen.width()) {
        x = screen.left();
    } else if (x < screen.left()) {
        if (input.nested && anchor.right() + w <= screen.right())
            x = anchor.right();
        else
            x = screen.left();
    } else if (x + w > screen.right()) {
        // On a screen from 0 to 800, a menu 200 wide starting at anchor left 700 would end at 900:
        // a nested one moves to 500, another to 600.
        if (input.nested && anchor.left() - w >= screen.left())
            x = anchor.left() - w;
        else
            x = screen.right() - w;
    }

    const auto roomBelow = [&](double top) { return top + h + input.keyboardHeight <= screen.bottom(); };
    if (h >= screen.height()) {
        y = screen.top();
    } else if (y < screen.top()) {
        y = roomBelow(anchor.bottom()) ? anchor.bottom() : screen.top();
    } else if (!roomBelow(y)) {
        const double above = anchor.top() - h;
        y = above >= screen.top() ? above : screen.bottom() - h;
    }
    return {x, y};
}

bool MenuLayout::opensAbove(const MenuLayoutInput& input)
{
    return position(input).y() + input.menu.height() <= input.anchor.top();
}

QPointF MenuLayout::popupMenuPosition(QPointF point, QSizeF overlay, QSizeF menu)
{
    const double roomRight = overlay.width() - point.x();
    double x = point.x() > roomRight ? point.x() - menu.width() : point.x();
    double y = point.y();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires; a menu too large for the overlay then sits at the padding.
    x = std::clamp(x, kMenuScreenPadding,
                   std::max(kMenuScreenPadding, overlay.width() - menu.width() - kMenuScreenPadding));
    y = std::clamp(y, kMenuScreenPadding,
                   std::max(kMenuScreenPadding, overlay.height() - menu.height() - kMenuScreenPadding));
    return {x, y};
}

} // namespace mirvex
