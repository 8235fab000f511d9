pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A radio button with a label; only the button reacts to taps.
RowLayout {
    id: root

    property var value
    property var groupValue
    property string text: ""
    property color textColor: KitColors.or(Theme.textColor, "white")
    property color highlightColor: KitColors.or(Theme.highlightColor, "#5D63FF")
    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }

    signal changed(var value)

    spacing: 0
    RadioButton {
        id: button
        checked: root.value === root.groupValue
        padding: 0
        onClicked: root.changed(root.value)
        indicator: Rectangle {
            implicitWidth: 16
            implicitHeight: 16
            radius: 8
            color: "transparent"
            border.width: 1.5
            border.color: button.checked ? root.highlightColor : root.textColor
            Rectangle {
                anchors.centerIn: parent
                width: 8
                height: 8
                radius: 4
                visible: button.checked
                color: root.highlightColor
            }
        }
    }
    Text {
        Layout.fillWidth: true
        text: root.translate(root.text)
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 4
        color: root.textColor
        font.pixelSize: Responsive.responsiveSize * 2.1
    }
}
