pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// One grouped level: price, amount and running total over a depth bar; the best level of a side and a hovered
// row are tinted across their whole width. A tap on a cell copies that number into the order form.
// A book shows dozens of these at once and rebuilds them as it scrolls, so a row is only the items it draws: its
// side's handlers tell it the cell under the pointer and whether it is pressed, and each number is its text (the
// amount and the total split in two, their faint leading zeros and the rest).
Item {
    id: row

    required property int index
    // Cell texts come ready from the side model, so a snapshot touches only the rows whose texts moved. A row
    // being torn down with its model reads null here.
    required property OrderbookRowCells cells
    required property OrderbookPanelState panel
    // Depth bar shares, whole percent of the larger side total.
    required property int amountShare
    required property int totalShare
    required property bool bid
    required property color sideColor
    // The cell the keyboard is on (-1: the keys are elsewhere).
    property int keyColumn: -1
    // The cell the pointer is over (-1: the pointer is off the row), and whether the row is pressed.
    property int pointerColumn: -1
    property bool pressed: false

    readonly property bool best: row.index === 0
    readonly property bool hovered: (row.pointerColumn >= 0 && !Responsive.isMobile) || (row.pressed && Responsive.isMobile)
                                    || row.keyColumn >= 0
    readonly property bool highlighted: row.best || row.hovered
    readonly property int hoveredColumn: row.keyColumn >= 0 ? row.keyColumn : row.pointerColumn

    Accessible.role: Accessible.ListItem
    Accessible.name: row.cells ? row.cells.readText : ""
    readonly property color plainColor: KitColors.or(Theme.inactiveTextColor, Qt.rgba(0, 0, 0, 0.87))
    readonly property real margin: Responsive.responsiveSize * 0.2
    readonly property real cellHeight: Math.round(row.height - 2 * row.margin)
    // Numbers need no shaping: their cells are laid out again with each message.
    readonly property font cellFont: NumberFont.unshaped(TextStyles.font(TextStyleTypes.MediumLabel,
                                                                         Responsive.windowWidth,
                                                                         Responsive.windowHeight))

    // The cells share the width 33 : 33 : 38, the total the widest, on whole pixels as a layout places them.
    function columnStart(column: int): real {
        return Math.round(row.width * (column <= 0 ? 0 : column === 1 ? 33 : column === 2 ? 66 : 104) / 104)
    }
    function columnAt(x: real): int {
        return x < row.columnStart(1) ? 0 : x < row.columnStart(2) ? 1 : 2
    }
    function cellColor(column: int, own: color): color {
        if (row.hoveredColumn === column)
            return "white"
        if (row.highlighted)
            return KitColors.alpha(KitColors.or(Theme.textColor, "white"), 0.8)
        return own
    }

    implicitHeight: Responsive.responsiveSize * (Responsive.isMobile ? 5.6 : 3.2) + Responsive.responsiveSize * 0.4

    // Depth bar, from the right: the level's own amount strong, the running total light up to its share; a
    // highlighted row tinted over its whole width.
    Rectangle {
        id: totalBar
        objectName: "depthBar"
        x: row.width * (row.highlighted ? 0 : 100 - row.totalShare) / 100
        y: row.margin
        width: row.width * (row.highlighted ? 100 - row.amountShare : Math.max(0, row.totalShare - row.amountShare)) / 100
        height: row.height - 2 * row.margin
        color: KitColors.alpha(row.sideColor, row.highlighted ? 0.33 : 0.11)
    }
    Rectangle {
        x: totalBar.x + totalBar.width
        y: row.margin
        width: row.width * row.amountShare / 100
        height: row.height - 2 * row.margin
        color: KitColors.alpha(row.sideColor, row.highlighted ? 0.66 : 0.22)
    }

    FocusMark {
        objectName: "cellFocus"
        target: row
        gap: 0
        radius: 2
        shown: row.keyColumn >= 0
        x: row.columnStart(row.keyColumn)
        y: row.margin
        width: row.columnStart(row.keyColumn + 1) - row.columnStart(row.keyColumn)
        height: row.cellHeight
    }

    Text {
        objectName: "priceCell"
        x: Responsive.responsiveSize * 0.5
        y: row.margin
        width: row.columnStart(1) - x
        height: row.cellHeight
        verticalAlignment: Text.AlignVCenter
        text: row.cells ? row.cells.priceText : ""
        textFormat: Text.PlainText
        color: row.cellColor(0, row.sideColor)
        font: row.cellFont
    }

    // Amount and total: end-aligned, their leading zeros faint unless the cell is hovered.
    Text {
        id: amountRest
        objectName: "amountCell"
        anchors.right: parent.right
        anchors.rightMargin: row.width - row.columnStart(2) + Responsive.responsiveSize * 0.5
        y: row.margin + Math.round((row.cellHeight - height) / 2)
        text: row.cells ? row.cells.amountRest : ""
        textFormat: Text.PlainText
        color: row.cellColor(1, row.plainColor)
        font: row.cellFont
    }
    Text {
        id: amountLead
        anchors.right: amountRest.left
        y: row.margin + Math.round((row.cellHeight - height) / 2)
        text: row.cells ? row.cells.amountLead : ""
        textFormat: Text.PlainText
        color: KitColors.alpha(amountRest.color, row.hoveredColumn === 1 ? 1.0 : 0.5)
        font: row.cellFont
        Component.onCompleted: ZeroLead.releaseViewport(amountLead)
    }
    Text {
        id: totalRest
        objectName: "totalCell"
        anchors.right: parent.right
        anchors.rightMargin: Responsive.responsiveSize * (Responsive.isMobile ? 0.5 : 1.5)
        y: row.margin + Math.round((row.cellHeight - height) / 2)
        text: row.cells ? row.cells.totalRest : ""
        textFormat: Text.PlainText
        color: row.cellColor(2, row.plainColor)
        font: row.cellFont
    }
    Text {
        id: totalLead
        anchors.right: totalRest.left
        y: row.margin + Math.round((row.cellHeight - height) / 2)
        text: row.cells ? row.cells.totalLead : ""
        textFormat: Text.PlainText
        color: KitColors.alpha(totalRest.color, row.hoveredColumn === 2 ? 1.0 : 0.5)
        font: row.cellFont
        Component.onCompleted: ZeroLead.releaseViewport(totalLead)
    }
}
