pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A clickable text followed by a right arrow.
Rectangle {
    id: root

    property Component textComponent: null
    property var tapAction: null
    property var hoverColor: undefined

    implicitWidth: row.implicitWidth + 2
    implicitHeight: row.implicitHeight + (Responsive.isMobile ? 0 : 4)
    color: area.containsMouse ? KitColors.or(root.hoverColor, "transparent") : "transparent"

    RowLayout {
        id: row
        x: 2
        anchors.verticalCenter: parent.verticalCenter
        spacing: Responsive.responsiveWidth(0.2)
        Loader { sourceComponent: root.textComponent }
        BaseIcon {
            icon: "keyboard_arrow_right"
            color: Theme.inactiveTextColor
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            KitActions.run(root.tapAction);
        }
    }
}
