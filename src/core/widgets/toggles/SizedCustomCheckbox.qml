import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The check box in a fixed-size box.
Item {
    id: root

    property bool value: false
    property var accept: function(newValue) { return true }
    property real scaleFactor: Responsive.isMobile ? Responsive.widthUnit * 0.18 : Responsive.responsiveSize * 0.16
    readonly property alias checkbox: box

    implicitWidth: Responsive.flatHeight(6, 1.0) + Responsive.sizedWidth(Responsive.Low)
    implicitHeight: Responsive.flatHeight(5, 1.0)

    CustomCheckbox {
        id: box
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        value: root.value
        accept: root.accept
        scaleFactor: root.scaleFactor
        enabled: root.enabled
    }
}
