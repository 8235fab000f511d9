pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A check box with a label; a tap on the label asks for the flip the same way the box does.
RowLayout {
    id: root

    property bool value: false
    property var accept: function(newValue) { return true }
    property string text: ""
    property color textColor: KitColors.or(Theme.textColor, "white")
    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }
    property bool sized: false
    readonly property bool checked: box.checked

    spacing: Responsive.responsiveWidth(0.2, 0.6)

    CustomCheckbox {
        id: box
        value: root.value
        accept: root.accept
        compact: true
        enabled: root.enabled
        // The label beside the box is its name; a tap on the label flips the box too.
        accessibleName: root.translate(root.text)
    }
    Text {
        objectName: "tileLabel"
        Layout.fillWidth: true
        text: root.translate(root.text)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 4
        elide: Text.ElideRight
        color: root.textColor
        font.pixelSize: Responsive.responsiveSize * (Responsive.isMobile ? 2.4 : 2.1)
        TapHandler {
            enabled: root.enabled
            onTapped: box.switchValue()
        }
    }
}
