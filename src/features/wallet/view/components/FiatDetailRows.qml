pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The label and value rows of a bank account: [{label (a translation key), value}]. Plain text, no copy action.
ColumnLayout {
    id: root

    property var rows: []
    property bool showDivider: true
    property bool alignRight: false

    spacing: 6
    Repeater {
        model: root.rows
        delegate: RowLayout {
            id: row
            required property var modelData
            required property int index
            objectName: "detailRow_" + row.index
            Layout.fillWidth: true
            spacing: 8
            Rectangle {
                visible: root.showDivider
                Layout.preferredWidth: 1
                Layout.preferredHeight: 18
                color: KitColors.or(Theme.inactiveTextColor, "grey")
            }
            Text {
                Layout.preferredWidth: Responsive.isMobile ? Responsive.windowWidth * 0.3 : Responsive.windowWidth * 0.16
                text: (Translations.revision >= 0 ? Translations.tr(row.modelData.label) : row.modelData.label) + ":"
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: KitColors.or(Theme.inactiveTextColor, "grey")
            }
            Text {
                objectName: "detailValue"
                Layout.fillWidth: root.alignRight
                horizontalAlignment: root.alignRight ? Text.AlignRight : Text.AlignLeft
                text: row.modelData.value
                textFormat: Text.PlainText
                wrapMode: Text.WrapAnywhere
                color: KitColors.or(Theme.textColor, "white")
                Accessible.role: Accessible.StaticText
                Accessible.name: (Translations.revision >= 0 ? Translations.tr(row.modelData.label) : "") + " " + row.modelData.value
            }
        }
    }
}
