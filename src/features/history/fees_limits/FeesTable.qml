pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A table of the fees page: a header row of titles, then one row per entry; a cell whose `<role>Translate` is
// true holds a translation key, any other is drawn as it came. Rows carry an "icon" before their first cell.
// The cells take the table's width by their weights; nothing of their own width feeds back into it.
Column {
    id: root

    property var titles: []
    property bool translatedTitles: false
    property var roles: []
    property var weights: []
    property var rows: []
    property string emptyKey: ""

    readonly property real weightSum: root.weights.reduce((a, w) => a + w, 0)

    spacing: 0

    Repeater {
        model: root.rows.length + 1
        delegate: Column {
            id: row
            required property int index
            readonly property var entry: row.index > 0 ? root.rows[row.index - 1] : null
            readonly property real pad: row.entry && row.entry.descriptions ? 0 : 6
            width: root.width
            Item { width: 1; height: row.pad }
            Row {
                width: root.width
                Repeater {
                    model: root.roles.length
                    delegate: Item {
                        id: cell
                        required property int index
                        readonly property string role: root.roles[cell.index]
                        readonly property bool withIcon: cell.index === 0 && row.entry !== null && (row.entry.icon || "") !== ""
                        width: root.width * root.weights[cell.index] / root.weightSum
                        height: Math.max(label.implicitHeight, icon.height)
                        // The coin's picture stands on the middle of its text, not on the text's top.
                        BaseImage {
                            id: icon
                            y: (cell.height - icon.height) / 2
                            visible: cell.withIcon
                            widthFactor: 2.2
                            path: cell.withIcon ? row.entry.icon : ""
                            isCoin: true
                        }
                        NotFittedText {
                            id: label
                            x: cell.withIcon ? icon.implicitWidth + 4 : 0
                            y: (cell.height - label.implicitHeight) / 2
                            width: cell.width - x - 6
                            text: row.entry === null ? root.titles[cell.index] : String(row.entry[cell.role] ?? "")
                            translated: row.entry === null ? root.translatedTitles : !!row.entry[cell.role + "Translate"]
                            fontWeight: row.entry === null ? Font.Black : -1
                            color: row.entry !== null && row.entry.descriptions ? Theme.inactiveTextColor
                                 : row.entry === null ? Theme.textColor : Qt.alpha(KitColors.or(Theme.textColor, "white"), 0.8)
                            textStyleType: row.entry === null || row.entry.descriptions ? TextStyleTypes.LargeLabel
                                                                                        : TextStyleTypes.SmallBody
                        }
                    }
                }
            }
            Item { width: 1; height: row.pad }
            CustomDivider {
                visible: row.index % 2 === 0
                width: root.width
                customIndent: 0
                thickness: 0.5
            }
        }
    }
    NotFittedText {
        visible: root.emptyKey !== "" && root.rows.length === 0
        width: root.width
        text: root.emptyKey
        textStyleType: TextStyleTypes.LargeLabel
    }
}
