pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// Up and down arrows: a row (down first) on mobile, a column (up first) on tablet and desktop.
GridLayout {
    id: root

    property var increaseAction: null
    property var decreaseAction: null

    flow: Responsive.isMobile ? GridLayout.LeftToRight : GridLayout.TopToBottom
    rows: Responsive.isMobile ? 1 : 2
    columns: Responsive.isMobile ? 2 : 1
    columnSpacing: Responsive.responsiveWidth(0.5)
    rowSpacing: Responsive.responsiveHeight(0.3)

    BaseIconButton {
        Layout.leftMargin: Responsive.sizedWidth(Responsive.ExtremeLow)
        Layout.topMargin: Responsive.sizedHeight(Responsive.Low)
        icon: Responsive.isMobile ? "keyboard_arrow_down" : "keyboard_arrow_up"
        accessibleName: Responsive.isMobile ? "Decrease" : "Increase"
        sizeFactor: 7
        padding: 0
        pressedAction: Responsive.isMobile ? root.decreaseAction : root.increaseAction
    }
    BaseIconButton {
        Layout.rightMargin: Responsive.sizedWidth(Responsive.ExtremeLow)
        Layout.bottomMargin: Responsive.sizedHeight(Responsive.Low)
        icon: Responsive.isMobile ? "keyboard_arrow_up" : "keyboard_arrow_down"
        accessibleName: Responsive.isMobile ? "Increase" : "Decrease"
        sizeFactor: 7
        padding: 0
        pressedAction: Responsive.isMobile ? root.increaseAction : root.decreaseAction
    }
}
