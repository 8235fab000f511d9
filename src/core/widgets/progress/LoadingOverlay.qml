pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// Puts a dark, undismissable barrier and the loading dots over its content while `isLoading`.
Item {
    id: root

    property bool isLoading: false
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
    }
    Rectangle {
        visible: root.isLoading
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            preventStealing: true
            onWheel: wheel => wheel.accepted = true
        }
        LoadingIndicator {
            width: parent.width
            height: parent.height * 0.8
            anchors.centerIn: parent
        }
    }
}
