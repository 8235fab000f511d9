pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A permission box of an open key row with its label. It draws the working copy's flag every time, so a change
// made another way (an address added or removed, any address chosen, the row closed) shows at once; a press or a
// tap on the label asks for the opposite flag.
RowLayout {
    id: root

    property bool value: false
    property string text: ""
    readonly property string shownText: Translations.revision >= 0 ? Translations.tr(root.text) : root.text
    readonly property color highlight: KitColors.or(Theme.highlightColor, "#5D63FF")
    readonly property color side: KitColors.or(Theme.textColor, "white")

    signal toggled(bool on)

    spacing: Responsive.responsiveWidth(0.6, 0.6)
    opacity: root.enabled ? 1 : 0.5

    Rectangle {
        objectName: "checkMark"
        implicitWidth: 18
        implicitHeight: 18
        radius: 2
        color: root.value ? root.highlight : "transparent"
        border.width: 1.5
        border.color: root.side
        Text {
            anchors.centerIn: parent
            visible: root.value
            text: "✓"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 14
        }
        PressArea {
            objectName: "checkPress"
            enabled: root.enabled
            name: root.shownText
            role: Accessible.CheckBox
            checkable: true
            checked: root.value
            markRadius: 4
            onActivated: root.toggled(!root.value)
        }
    }
    Text {
        Layout.fillWidth: true
        text: root.shownText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 4
        elide: Text.ElideRight
        color: root.side
        font.pixelSize: Responsive.responsiveSize * (Responsive.isMobile ? 2.4 : 2.1)
        TapHandler {
            enabled: root.enabled
            onTapped: root.toggled(!root.value)
        }
    }
}
