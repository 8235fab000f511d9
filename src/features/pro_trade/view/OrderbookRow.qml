pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// One grouped level: price, amount and running total over a depth bar; the best level of a side and a hovered
// row are tinted across their whole width. A tap on a cell copies that number into the order form.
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

    readonly property bool best: row.index === 0
    readonly property bool hovered: rowHover.hovered || rowPress.pressed || row.keyColumn >= 0
    readonly property bool highlighted: row.best || row.hovered
    property int pointerColumn: -1
    readonly property int hoveredColumn: row.keyColumn >= 0 ? row.keyColumn : row.pointerColumn

    Accessible.role: Accessible.ListItem
    Accessible.name: row.cells ? row.cells.priceText + ", " + row.cells.amountLead + row.cells.amountRest + ", "
                                 + row.cells.totalLead + row.cells.totalRest : ""
    readonly property color plainColor: KitColors.or(Theme.inactiveTextColor, Qt.rgba(0, 0, 0, 0.87))

    function cellColor(column: int, own: color): color {
        if (row.hoveredColumn === column)
            return "white"
        if (row.highlighted)
            return KitColors.alpha(KitColors.or(Theme.textColor, "white"), 0.8)
        return own
    }

    implicitHeight: Responsive.responsiveSize * (Responsive.isMobile ? 5.6 : 3.2) + Responsive.responsiveSize * 0.4

    HoverHandler {
        id: rowHover
        enabled: !Responsive.isMobile
    }
    TapHandler {
        id: rowPress
        enabled: Responsive.isMobile
    }

    Row {
        objectName: "depthBar"
        anchors.fill: parent
        anchors.topMargin: Responsive.responsiveSize * 0.2
        anchors.bottomMargin: Responsive.responsiveSize * 0.2
        Item {
            width: parent.width * (row.highlighted ? 0 : 100 - row.totalShare) / 100
            height: parent.height
        }
        Rectangle {
            width: parent.width * (row.highlighted ? 100 - row.amountShare : Math.max(0, row.totalShare - row.amountShare)) / 100
            height: parent.height
            color: KitColors.alpha(row.sideColor, row.highlighted ? 0.33 : 0.11)
        }
        Rectangle {
            width: parent.width * row.amountShare / 100
            height: parent.height
            color: KitColors.alpha(row.sideColor, row.highlighted ? 0.66 : 0.22)
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.topMargin: Responsive.responsiveSize * 0.2
        anchors.bottomMargin: Responsive.responsiveSize * 0.2
        spacing: 0
        Repeater {
            model: 3
            delegate: Item {
                id: cell
                required property int index
                readonly property bool hoveredCell: row.hoveredColumn === cell.index
                objectName: ["priceCell", "amountCell", "totalCell"][cell.index]
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: cell.index === 2 ? 38 : 33
                HoverHandler {
                    onHoveredChanged: {
                        if (hovered)
                            row.pointerColumn = cell.index
                        else if (row.pointerColumn === cell.index)
                            row.pointerColumn = -1
                    }
                }
                FocusMark {
                    objectName: "cellFocus"
                    target: cell
                    gap: 0
                    radius: 2
                    shown: row.keyColumn === cell.index
                }
                TapHandler {
                    onTapped: row.panel.tapCell(row.bid, row.index, cell.index)
                }
                Text {
                    visible: cell.index === 0
                    anchors.fill: parent
                    anchors.leftMargin: Responsive.responsiveSize * 0.5
                    verticalAlignment: Text.AlignVCenter
                    text: cell.index === 0 && row.cells ? row.cells.priceText : ""
                    textFormat: Text.PlainText
                    color: row.cellColor(0, row.sideColor)
                    font: TextStyles.font(TextStyleTypes.MediumLabel, Responsive.windowWidth, Responsive.windowHeight)
                }
                ZeroLeadText {
                    visible: cell.index > 0
                    anchors.right: parent.right
                    anchors.rightMargin: Responsive.responsiveSize * (cell.index === 2 && !Responsive.isMobile ? 1.5 : 0.5)
                    anchors.verticalCenter: parent.verticalCenter
                    lead: !row.cells ? "" : cell.index === 1 ? row.cells.amountLead : cell.index === 2 ? row.cells.totalLead : ""
                    rest: !row.cells ? "" : cell.index === 1 ? row.cells.amountRest : cell.index === 2 ? row.cells.totalRest : ""
                    textAlign: Text.AlignRight
                    force: cell.hoveredCell
                    color: row.cellColor(cell.index, row.plainColor)
                    font: TextStyles.font(TextStyleTypes.MediumLabel, Responsive.windowWidth, Responsive.windowHeight)
                }
            }
        }
    }
}
