pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// A small round close button that pops the current page.
Item {
    id: root

    readonly property real side: Responsive.responsiveSize * (Responsive.isMobile ? 10 : 5.6)

    width: root.side
    height: root.side

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.errorColor

        Text {
            anchors.centerIn: parent
            text: "✕"
            color: "#FFFFFF"
            font.pixelSize: root.side * 0.45
            textFormat: Text.PlainText
        }
    }

    TransparentInkWell {
        anchors.fill: parent
        name: "Close"
        markRadius: width / 2
        tapAction: () => CloseAction.popRoute()
    }
}
