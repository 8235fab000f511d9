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
    property string accessibleName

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
    PressArea {
        id: area
        hoverEnabled: true
        clearsFocus: false
        name: root.accessibleName
        onActivated: KitActions.run(root.tapAction)
    }
}
