pragma ComponentBehavior: Bound
import QtQuick

// A vertical line centred in its width (callers often give width 0 so it takes no room).
Item {
    id: root

    property real thickness: 1
    property color color: "transparent"
    property real indent: 0
    property real endIndent: 0

    implicitWidth: 0

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.indent
        width: root.thickness
        height: Math.max(0, root.height - root.indent - root.endIndent)
        color: root.color
    }
}
