pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The sign-in prompt centred on a card-coloured panel, for pages that fill a whole area.
Rectangle {
    id: root

    color: KitColors.or(Theme.sidebarPopupColor, "transparent")
    implicitWidth: prompt.implicitWidth
    implicitHeight: prompt.implicitHeight + 2 * Responsive.sizedHeight(Responsive.ExtremeHigh)

    NonLoggedInView {
        id: prompt
        objectName: "nonLoggedInView"
        anchors.fill: parent
        anchors.topMargin: Responsive.sizedHeight(Responsive.ExtremeHigh)
        anchors.bottomMargin: Responsive.sizedHeight(Responsive.ExtremeHigh)
    }
}
