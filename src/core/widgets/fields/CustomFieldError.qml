pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The warning line shown under fields and inputs.
RowLayout {
    id: root

    // Theme's QColor getters are read by name: their type is unknown to the QML tooling.
    function _themeColor(name: string): var {
        return Theme[name]
    }

    property string text: ""
    // Size factor of the icon and gap; absent (undefined) means 2.2 with the style's own font size.
    property var sizeFactor: undefined
    property int styleType: TextStyleTypes.MediumLabel
    property font textFont: TextStyles.font(root.styleType, Responsive.windowWidth, Responsive.windowHeight)
    property bool hasTextFont: false
    property color errorColor: KitColors.or(root._themeColor("errorTextColor"), "#F44336")
    property int horizontalAlignment: Qt.AlignLeft

    readonly property real _s: root.sizeFactor === undefined ? 2.2 : root.sizeFactor
    readonly property real _rs: Responsive.responsiveSize

    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.text
    spacing: Responsive.responsiveWidth(root._s * 0.5357142857142857)
    layoutDirection: Qt.LeftToRight
    Layout.alignment: root.horizontalAlignment
    Layout.leftMargin: Responsive.sizedWidth(Responsive.ExtremeLow)
    Layout.rightMargin: Responsive.sizedWidth(Responsive.ExtremeLow)
    Layout.topMargin: Responsive.heightUnit * (Responsive.isMobile ? root._s / 5.6 : root._s / 2.8)

    Text {
        // The red warning icon.
        text: "⚠"
        color: root.errorColor
        font.pixelSize: root._rs * root._s
        Layout.alignment: Qt.AlignTop
    }
    Text {
        Layout.fillWidth: true
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        color: root.errorColor
        font.family: root.textFont.family
        font.pixelSize: root.hasTextFont ? root.textFont.pixelSize
                        : root.sizeFactor !== undefined
                          ? root._rs * root._s / (Responsive.isMobile ? 0.95 : 1.12)
                          : root.textFont.pixelSize
    }
}
