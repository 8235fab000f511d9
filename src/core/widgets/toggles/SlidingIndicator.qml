pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The walkthrough's page dots with a figure that slides and spins along them.
Item {
    id: root

    // The current page position; runs continuously while pages are swiped.
    property real position: 0
    property int count: 0
    property color color: "#5D63FF"
    property color textColor: KitColors.or(Theme.textColor, "white")

    readonly property real _active: Responsive.responsiveSize * (Responsive.isMobile ? 8 : 5.6)
    readonly property real _margin: Responsive.responsiveSize * (Responsive.isMobile ? 2 : 1.5)
    readonly property bool _rtl: Translations.isRightToLeft

    implicitWidth: dots.implicitWidth
    implicitHeight: root._active

    Row {
        id: dots
        anchors.centerIn: parent
        spacing: 2 * root._margin
        layoutDirection: root._rtl ? Qt.RightToLeft : Qt.LeftToRight
        Repeater {
            model: root.count
            delegate: Rectangle {
                required property int index
                readonly property bool current: root.position - 0.5 <= index && index <= root.position + 0.5
                width: root._active
                height: root._active
                radius: width / 2
                color: "transparent"
                border.width: Math.max(1, width / 12)
                border.color: current ? root.color : root.textColor
            }
        }
    }
    Text {
        // The figure: turned by `position` full turns and moved along the dots.
        x: dots.x + (root._active + 2 * root._margin) * (root._rtl ? root.count - root.position - 1 : root.position)
        y: dots.y
        width: root._active
        height: root._active
        text: "☺"
        color: root.textColor
        font.pixelSize: root._active * 0.8
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        rotation: 360 * root.position
    }
}
