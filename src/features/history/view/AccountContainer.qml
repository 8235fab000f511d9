import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The card of an account page: its content on the side-bar colour, inset by the page's spacing.
Rectangle {
    id: root

    default property alias content: inner.data
    property real horizontalPadding: Responsive.sizedWidth(Responsive.isMobile ? Responsive.LowMed : Responsive.MedHigh)
    property real verticalPadding: Responsive.sizedHeight(Responsive.isMobile ? Responsive.Low : Responsive.LowMed)

    color: KitColors.or(Theme.sidebarPopupColor, "transparent")
    implicitHeight: inner.childrenRect.height + 2 * root.verticalPadding
    implicitWidth: inner.childrenRect.width + 2 * root.horizontalPadding

    Item {
        id: inner
        x: root.horizontalPadding
        y: root.verticalPadding
        width: root.width - 2 * root.horizontalPadding
        height: childrenRect.height
    }
}
