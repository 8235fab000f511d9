pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// The user's own trades, newest first, for the filter pair or all pairs.
ColumnLayout {
    id: root

    readonly property RecentTradesModel trades: tradesModel
    readonly property bool mobile: Responsive.isMobile
    readonly property var titles: root.mobile ? ["PAIR", "SIZE", "TYPE", "PRICE", "AMOUNT"]
                                              : ["PAIR", "SIZE", "TYPE", "PRICE", "AMOUNT", "TIME"]
    readonly property var weights: root.mobile ? [4, 3, 3, 4, 4] : [4, 3, 3, 4, 4, 5]
    readonly property real weightSum: root.weights.reduce((a, b) => a + b, 0)

    function cellWidth(column: int): real {
        return (root.width - Responsive.responsiveSize * 2) * root.weights[column] / root.weightSum;
    }

    spacing: 0

    RecentTradesModel {
        id: tradesModel
    }

    PairSelectorRow {
        objectName: "recentTradesFilter"
        Layout.fillWidth: true
        Layout.leftMargin: Responsive.sizedWidth(Responsive.ExtremeLow)
        Layout.rightMargin: Responsive.sizedWidth(Responsive.ExtremeLow)
        initialHistoryTab: 0
        selectedCode: tradesModel.filterCode
        onChosen: code => HistoryRowActions.setRecentTradesPair(code)
    }

    Row {
        Layout.fillWidth: true
        Layout.leftMargin: Responsive.responsiveSize
        Repeater {
            model: root.titles.length
            BaseText {
                id: title
                required property int index
                width: root.cellWidth(title.index)
                height: Responsive.responsiveHeight(4)
                // A column the narrow shape drops is read once more before it goes.
                text: root.titles[title.index] ?? ""
                textAlign: "start"
                color: KitColors.or(Theme.inactiveTextColor, "grey")
                textStyleType: TextStyleTypes.MediumLabel
            }
        }
    }
    CustomDivider {
        Layout.fillWidth: true
    }

    NotFittedText {
        objectName: "recentTradesEmpty"
        visible: tradesModel.count === 0
        Layout.fillWidth: true
        Layout.topMargin: Responsive.responsiveHeight(2)
        text: "NO_ACTIVE_TRADES"
        textAlign: "center"
        maxLines: 4
    }

    ListView {
        objectName: "recentTradesList"
        visible: tradesModel.count > 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        model: tradesModel
        spacing: Responsive.responsiveSize * 0.6
        delegate: Row {
            id: row
            required property string symbol
            required property string coinIcon
            required property string size
            required property string side
            required property bool isBuy
            required property string price
            required property string amount
            required property string time
            objectName: "recentTradeRow"
            x: Responsive.responsiveSize
            height: Responsive.responsiveHeight(4.5)
            readonly property var cells: root.mobile ? [row.symbol, row.size, row.side, row.price, row.amount]
                                                     : [row.symbol, row.size, row.side, row.price, row.amount, row.time]
            Repeater {
                model: row.cells.length
                Item {
                    id: cell
                    required property int index
                    width: root.cellWidth(cell.index)
                    height: row.height
                    Rectangle {
                        visible: cell.index === 2
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - Responsive.responsiveSize
                        height: parent.height * 0.7
                        radius: 3
                        color: row.isBuy ? KitColors.or(Theme.buyTextColor, "#00C853") : KitColors.or(Theme.sellTextColor, "#FF1744")
                    }
                    BaseText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - Responsive.responsiveSize
                        text: String(row.cells[cell.index])
                        translated: false
                        textAlign: cell.index === 2 ? "center" : "start"
                        color: cell.index === 2 && Theme.isLight ? "white" : KitColors.or(Theme.textColor, "white")
                        textStyleType: TextStyleTypes.MediumLabel
                    }
                }
            }
        }
    }
}
