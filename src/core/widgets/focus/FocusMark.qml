import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The keyboard focus ring drawn around its target while the target has the focus from the keyboard; a control
// focused by a click keeps no ring. `shown` narrows it further (e.g. to a Control's visual focus).
Rectangle {
    id: root

    required property Item target
    property real gap: 3
    property bool shown: root.target.activeFocus

    x: -root.gap
    y: -root.gap
    width: root.target.width + 2 * root.gap
    height: root.target.height + 2 * root.gap
    radius: 6
    color: "transparent"
    border.width: 2
    border.color: KitColors.or(Theme.textColor, "#ffffff")
    visible: root.shown && root.target.visible && FocusHelpers.keyboardFocus
    z: 100
}
