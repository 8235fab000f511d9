pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic

// The context menu of a selectable text: a right click, or the menu key while the text has focus, offers
// "Copy" (of the selection; off without one) and "Select all". The text does the work.
MouseArea {
    id: root

    property bool hasSelection: false
    readonly property alias menu: menu

    signal copyRequested()
    signal selectAllRequested()

    function open(px: real, py: real) {
        menu.popup(root, px, py);
    }

    anchors.fill: parent
    acceptedButtons: Qt.RightButton
    cursorShape: Qt.IBeamCursor
    onClicked: mouse => root.open(mouse.x, mouse.y)

    Menu {
        id: menu
        objectName: "selectableTextMenu"
        MenuItem {
            objectName: "copyItem"
            text: "Copy"
            enabled: root.hasSelection
            onTriggered: root.copyRequested()
        }
        MenuItem {
            objectName: "selectAllItem"
            text: "Select all"
            onTriggered: root.selectAllRequested()
        }
    }
}
