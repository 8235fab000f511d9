pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Mirvex.Core

// A spinning ring in a square box; it sits where its parent puts it.
Item {
    id: root

    property real sizeFactor: 4

    width: Responsive.responsiveSize * root.sizeFactor
    height: width

    BusyIndicator {
        anchors.fill: parent
        running: root.visible
    }
}
