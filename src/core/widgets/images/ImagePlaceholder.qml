pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// Stands in for a picture while it loads: a softly pulsing box, round when `isCircle`.
Rectangle {
    id: root

    property bool isCircle: false
    property int delay: 0

    // Square while hidden: the software renderer keeps a pixmap of the whole box for a rounded one, and a picture
    // holds its placeholder hidden once drawn.
    radius: !root.visible ? 0 : root.isCircle ? Math.min(root.width, root.height) / 2 : 4
    color: KitColors.or(Theme.inactiveColor, "#808080")

    // Pulses only while shown: a hidden pulse still drives a frame every vsync.
    SequentialAnimation on opacity {
        running: root.visible
        loops: Animation.Infinite
        PauseAnimation { duration: root.delay }
        NumberAnimation { from: 0.35; to: 0.8; duration: 1000; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 0.8; to: 0.35; duration: 1000; easing.type: Easing.InOutQuad }
    }
}
