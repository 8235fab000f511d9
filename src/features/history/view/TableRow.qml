pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A row of plain cells under a header row of column titles: `columns` holds {title, role, weight, share}, the
// title a translation key (or shown as written with `raw`), the role the row field to show, the weight its flex
// share off mobile and the share its percentage of the window width on mobile. A role "side" draws the buy or
// sell box; `icon` before the text of the first cell.
Item {
    id: root

    property var rowItem: null
    property int rowIndex: 0
    property var columns: []

    readonly property bool header: root.rowItem === null || root.rowItem === undefined
    readonly property real weightSum: root.columns.reduce((a, c) => a + c.weight, 0)
    readonly property real shareSum: root.columns.reduce((a, c) => a + c.share, 0)
    function cellWidth(c: var): real {
        return Responsive.isMobile ? Responsive.windowWidth * c.share / 100 : root.width * c.weight / root.weightSum;
    }

    implicitWidth: Responsive.isMobile ? Responsive.windowWidth * root.shareSum / 100 : 600
    implicitHeight: cells.implicitHeight + Responsive.responsiveSize * 1.2

    RowLayout {
        id: cells
        y: Responsive.responsiveSize * 0.6
        width: Responsive.isMobile ? root.implicitWidth : root.width
        spacing: 0
        Repeater {
            model: root.columns
            delegate: Item {
                id: cell
                required property var modelData
                required property int index
                readonly property string value: root.header ? "" : String(root.rowItem[cell.modelData.role] ?? "")
                Layout.preferredWidth: root.cellWidth(cell.modelData)
                Layout.minimumWidth: root.cellWidth(cell.modelData)
                Layout.maximumWidth: root.cellWidth(cell.modelData)
                Layout.preferredHeight: Math.max(title.implicitHeight, line.implicitHeight)
                CellTitle {
                    id: title
                    visible: root.header
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: 4
                    key: cell.modelData.title
                    translated: !cell.modelData.raw
                }
                RowLayout {
                    id: line
                    visible: !root.header
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: 4
                    spacing: 4
                    BaseImage {
                        visible: cell.index === 0 && !root.header && (root.rowItem.coinIcon || "") !== ""
                        path: cell.index === 0 && !root.header ? (root.rowItem.coinIcon || "") : ""
                        widthFactor: 2.4
                        isCoin: true
                    }
                    Rectangle {
                        visible: cell.modelData.role === "side"
                        implicitWidth: sideText.implicitWidth + 8
                        implicitHeight: sideText.implicitHeight + 4
                        radius: 3
                        color: root.header ? "transparent"
                             : KitColors.or(root.rowItem.sell ? Theme.sellColor : Theme.buyColor, "transparent")
                        CellText {
                            id: sideText
                            anchors.centerIn: parent
                            text: cell.value
                            color: Theme.isLight ? "white" : Theme.textColor
                        }
                    }
                    CellText {
                        visible: cell.modelData.role !== "side"
                        Layout.fillWidth: true
                        text: cell.value
                    }
                }
            }
        }
    }
}
