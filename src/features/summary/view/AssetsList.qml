pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.QuickTrade
import Mirvex.Summary

// The coin table: a title row with sortable change columns, then the visible coins (placeholders for coins whose
// mini chart is not in), and "view more" while coins remain.
ColumnLayout {
    id: root

    required property AssetsViewModel vm
    readonly property bool mobile: Responsive.isMobile
    // Column weights.
    readonly property var weights: root.mobile ? [3, 4, 5, 2] : [5, 3, 2, 2, 3, 5, 2]
    readonly property var titles: root.mobile
        ? ["highlights_asset", "highlights_price_and_24h", "highlights_market_cap", "highlights_trade"]
        : ["highlights_asset", "highlights_price", "highlights_change_percentage_24h",
           "highlights_change_percentage_7d", "highlights_trend_7d", "highlights_market_cap", "highlights_trade"]
    readonly property real padH: Responsive.responsiveSize * (root.mobile ? 0.8 : 1.2)
    readonly property real padV: Responsive.responsiveSize * 1.2

    spacing: 0

    // Title row.
    Rectangle {
        objectName: "assetsTitleRow"
        Layout.fillWidth: true
        implicitHeight: titleRow.implicitHeight + root.padV * 2
        color: KitColors.or(Theme.sidebarPopupColor, Theme.isLight ? "#f4f5f7" : "#1c1e22")
        RowLayout {
            id: titleRow
            anchors.fill: parent
            anchors.leftMargin: root.padH
            anchors.rightMargin: root.padH
            spacing: root.padH * 2
            Repeater {
                model: root.titles.length
                Item {
                    id: title
                    required property int index
                    // The 24-hour column sorts by 24 hours (period 0), the 7-day column by 7 days (period 1).
                    readonly property int period: root.mobile ? (title.index === 1 ? 0 : -1)
                                                             : (title.index === 2 ? 0 : title.index === 3 ? 1 : -1)
                    readonly property int sort: root.vm.sortType
                    Layout.fillWidth: true
                    Layout.preferredWidth: root.weights[title.index]
                    implicitHeight: Math.max(plain.implicitHeight, sortable.implicitHeight)
                    BaseText {
                        id: plain
                        visible: title.period < 0
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.left: title.index === 0 ? parent.left : undefined
                        anchors.right: title.index === 0 ? undefined : parent.right
                        text: root.titles[title.index]
                        textStyleType: TextStyleTypes.LargeLabel
                    }
                    ClickableUpDownButton {
                        id: sortable
                        objectName: "sortTitle" + title.period
                        visible: title.period >= 0
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.right: parent.right
                        title: root.titles[title.index]
                        // Up lit for the ascending sort of this period, down for the descending one.
                        sortState: title.sort === (title.period === 0 ? AssetsSortType.Ascending24h
                                                                      : AssetsSortType.Ascending7d) ? false
                                 : title.sort === (title.period === 0 ? AssetsSortType.Descending24h
                                                                      : AssetsSortType.Descending7d) ? true
                                 : undefined
                        tapAction: () => root.vm.tapSortTitle(title.period)
                    }
                }
            }
        }
    }
    Repeater {
        id: rows
        model: root.vm.rows
        delegate: Item {
            id: row
            required property int index
            required property string code
            required property string name
            required property string logo
            required property bool hasEntry
            required property string priceText
            required property real change24
            required property real change7
            required property var trend
            required property string trendKey
            required property string marketCapText
            required property bool isLast
            required property int rowIndex
            objectName: "assetRow_" + row.code
            Layout.fillWidth: true
            implicitHeight: cells.implicitHeight + root.padV * 2

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: Math.max(1, Responsive.responsiveSize * 0.1)
                color: KitColors.or(Theme.inactiveTextColor, "grey")
            }
            Rectangle {
                objectName: "bottomBorder"
                visible: row.isLast
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: Math.max(1, Responsive.responsiveSize * 0.1)
                color: KitColors.or(Theme.inactiveTextColor, "grey")
            }
            RowLayout {
                id: cells
                anchors.fill: parent
                anchors.leftMargin: root.padH
                anchors.rightMargin: root.padH
                spacing: root.padH * 2
                Repeater {
                    model: root.titles.length
                    Item {
                        id: cell
                        required property int index
                        // What the cell shows: asset, price, change24, change7, trend, cap, trade.
                        readonly property string kind: root.mobile ? ["asset", "price", "cap", "trade"][cell.index]
                                                                   : ["asset", "price", "change24", "change7", "trend",
                                                                      "cap", "trade"][cell.index]
                        Layout.fillWidth: true
                        Layout.preferredWidth: root.weights[cell.index]
                        implicitHeight: Responsive.heightUnit * (root.mobile ? 7 : 5)
                        ShimmeredWidget {
                            visible: !row.hasEntry
                            anchors.fill: parent
                            anchors.topMargin: parent.height * 0.2
                            anchors.bottomMargin: parent.height * 0.2
                            millisecondsDelay: 300 * row.rowIndex
                        }
                        ClickableAssetIconFullname {
                            visible: row.hasEntry && cell.kind === "asset"
                            anchors.verticalCenter: parent.verticalCenter
                            coin: ({ code: row.code, fullname: row.name, logo: row.logo })
                            openCoinInfo: () => SummaryNavigation.openCoinInfo(row.code, !Responsive.isMobile)
                        }
                        ColumnLayout {
                            visible: row.hasEntry && cell.kind === "price"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            spacing: 0
                            NotFittedText {
                                objectName: "price"
                                Layout.fillWidth: true
                                text: row.priceText
                                translated: false
                                textAlign: "end"
                                maxLines: 1
                                fontWeight: Font.Black
                                textStyleType: root.mobile ? TextStyleTypes.SmallBody : TextStyleTypes.LargeLabel
                            }
                            PercentItem {
                                visible: root.mobile
                                Layout.alignment: Qt.AlignRight
                                value: row.change24
                                iconSizeFactor: 4
                                alignment: Qt.AlignRight
                            }
                        }
                        PercentItem {
                            objectName: cell.kind === "change24" ? "change24" : ""
                            visible: row.hasEntry && (cell.kind === "change24" || cell.kind === "change7")
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.right: parent.right
                            value: cell.kind === "change7" ? row.change7 : row.change24
                            iconSizeFactor: 4
                            textStyleType: TextStyleTypes.LargeLabel
                            alignment: Qt.AlignRight
                        }
                        QuickTradeMiniChart {
                            visible: row.hasEntry && cell.kind === "trend"
                            anchors.fill: parent
                            points: cell.kind === "trend" ? row.trend : []
                            lineWidth: Responsive.responsiveSize * 0.3
                            buyColor: Theme.buyColor
                            sellColor: Theme.sellColor
                            inactiveColor: Theme.inactiveColor
                        }
                        NotFittedText {
                            visible: row.hasEntry && cell.kind === "cap"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            text: row.marketCapText
                            translated: false
                            textAlign: "end"
                            maxLines: 1
                            textStyleType: TextStyleTypes.LargeLabel
                        }
                        AssetsTradeCell {
                            visible: row.hasEntry && cell.kind === "trade"
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.right: parent.right
                            coinCode: cell.kind === "trade" ? row.code : ""
                        }
                    }
                }
            }
        }
    }
    Item { implicitHeight: Responsive.heightUnit * 2 }
    BaseTextButton {
        objectName: "assetsViewMore"
        visible: root.vm.rows.count < root.vm.coinCount && root.vm.hasEntries
        Layout.alignment: Qt.AlignHCenter
        text: "view_more"
        underline: true
        color: Theme.highlightColor
        textStyleType: TextStyleTypes.MediumBody
        pressedAction: () => root.vm.increaseVisibleItemCount()
    }
}
