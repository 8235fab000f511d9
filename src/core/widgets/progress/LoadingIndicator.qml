pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The app's loading display: twelve dots every 30° around the centre, each pulsing once per 600 ms cycle,
// shifted by its own delay.
Item {
    id: root

    property real sizeFactor: 25
    property int alignment: Qt.AlignCenter

    readonly property real boxSize: Responsive.widthUnit * (Responsive.isMobile ? root.sizeFactor
                                                                                : root.sizeFactor * 0.6)
    // Shared cycle position in [0, 1): every dot reads the same clock.
    property real cycle

    implicitWidth: root.boxSize
    implicitHeight: root.boxSize

    NumberAnimation on cycle {
        from: 0
        to: 1
        duration: 600
        loops: Animation.Infinite
        // Still after a failed load: nothing more will come.
        running: root.visible && !ShimmerClock.resting
    }

    Item {
        id: box
        width: root.boxSize
        height: root.boxSize
        x: (root.alignment & Qt.AlignLeft) ? 0 : (root.alignment & Qt.AlignRight) ? root.width - box.width
                                                                                   : (root.width - box.width) / 2
        y: (root.alignment & Qt.AlignTop) ? 0 : (root.alignment & Qt.AlignBottom) ? root.height - box.height
                                                                                   : (root.height - box.height) / 2

        Repeater {
            model: 12
            delegate: Item {
                id: quarter
                required property int index
                readonly property real delay: quarter.index * 0.1 - 1.1
                // The lower-right quarter of the box, turned about the box centre.
                x: box.width / 2
                y: box.height / 2
                width: box.width / 2
                height: box.height / 2
                transformOrigin: Item.TopLeft
                rotation: 30 * quarter.index

                Rectangle {
                    anchors.centerIn: parent
                    width: 0.12 * root.boxSize
                    height: width
                    radius: width / 2
                    color: "#708EDF"
                    opacity: (Math.sin(2 * Math.PI * (root.cycle - quarter.delay)) + 1) / 2
                }
            }
        }
    }
}
