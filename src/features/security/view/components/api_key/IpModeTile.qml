pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// One choice of a key's IP mode: a round mark and its label, drawn from the working copy every time (a press asks
// for the mode; the mark follows the copy, never the press itself).
RowLayout {
    id: root

    property bool selected: false
    property string text: ""
    readonly property string shownText: Translations.revision >= 0 ? Translations.tr(root.text) : root.text

    signal chosen()

    spacing: Responsive.responsiveWidth(0.6, 0.6)

    Item {
        objectName: "radioMark"
        implicitWidth: 16
        implicitHeight: 16
        Rectangle {
            anchors.fill: parent
            radius: 8
            color: "transparent"
            border.width: 1.5
            border.color: root.selected ? KitColors.or(Theme.highlightColor, "#5D63FF")
                                        : KitColors.or(Theme.textColor, "white")
            Rectangle {
                anchors.centerIn: parent
                width: 8
                height: 8
                radius: 4
                visible: root.selected
                color: KitColors.or(Theme.highlightColor, "#5D63FF")
            }
        }
        PressArea {
            objectName: "radioPress"
            enabled: root.enabled
            name: root.shownText
            role: Accessible.RadioButton
            checkable: true
            checked: root.selected
            markRadius: 10
            onActivated: {
                if (!root.selected)
                    root.chosen();
            }
        }
    }
    Text {
        Layout.fillWidth: true
        text: root.shownText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 4
        color: KitColors.or(Theme.textColor, "white")
        font.pixelSize: Responsive.responsiveSize * 2.1
    }
}
