pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Widgets

// A tappable wrapper that dims its content to 40 % while the pointer is over it.
Item {
    id: root

    property var tapAction: null
    default property alias content: holder.data
    readonly property bool hovered: area.containsMouse
    property string accessibleName

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
        opacity: root.hovered ? 0.4 : 1
    }
    PressArea {
        id: area
        hoverEnabled: true
        clearsFocus: false
        name: root.accessibleName
        onActivated: KitActions.run(root.tapAction)
    }
}
