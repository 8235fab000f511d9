import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The summary page's card frame.
Rectangle {
    id: root

    default property alias content: inner.data
    property real padding: Responsive.responsiveWidth(Responsive.isMobile ? 3 : 2)

    implicitHeight: inner.childrenRect.height + root.padding * 2
    radius: 8
    color: KitColors.or(Theme.sidebarPopupColor, Theme.isLight ? "#f4f5f7" : "#1c1e22")

    Item {
        id: inner
        anchors.fill: parent
        anchors.margins: root.padding
    }
}
