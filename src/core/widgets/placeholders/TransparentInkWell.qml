pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Widgets

// A clickable area without any visible press or hover effect.
PressArea {
    id: root

    property var tapAction: null
    property var hoverAction: null

    hoverEnabled: true
    clearsFocus: false
    onActivated: KitActions.run(root.tapAction)
    onContainsMouseChanged: KitActions.runWith(root.hoverAction, root.containsMouse)
}
