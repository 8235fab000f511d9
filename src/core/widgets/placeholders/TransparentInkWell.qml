pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Widgets

// A clickable area without any visible press or hover effect.
MouseArea {
    id: root

    property var tapAction: null
    property var hoverAction: null

    hoverEnabled: true
    cursorShape: Qt.PointingHandCursor
    activeFocusOnTab: true
    onClicked: KitActions.run(root.tapAction)
    onContainsMouseChanged: KitActions.runWith(root.hoverAction, root.containsMouse)
}
