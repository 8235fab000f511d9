pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// The live order book of the selected pair: a price grouping slider, the column titles with the totals' coin,
// the asks (best at the bottom), the last price and the spread, and the bids (best on top).
Item {
    id: root

    property ProTradeViewModel viewModel: root.lookUp(Providers.generation)
    readonly property OrderbookPanelState panel: panelState

    function lookUp(generation: int): ProTradeViewModel {
        return generation >= 0 ? Providers.get("ProTradeViewModel") as ProTradeViewModel : null
    }
    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }

    // Prices are text: the theme's readable shades; buys a touch darker still where that reads better.
    readonly property color sellColor: Theme.sellTextColor
    readonly property color buyColor: Theme.isLight
                                      ? Qt.hsla(Theme.buyTextColor.hslHue, Theme.buyTextColor.hslSaturation,
                                                Math.max(0, Theme.buyTextColor.hslLightness - 0.04), Theme.buyTextColor.a)
                                      : Theme.buyTextColor
    readonly property color textColor: KitColors.or(Theme.textColor, "white")

    OrderbookPanelState {
        id: panelState
        viewModel: root.viewModel
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Responsive.responsiveSize * 0.6

        CustomizedSlider {
            id: groupingSlider
            objectName: "groupingSlider"
            Layout.fillWidth: true
            values: panelState.groupingValues
            initialIndex: panelState.groupingIndex
            labelBuilder: (value) => panelState.groupingLabels[panelState.groupingValues.indexOf(value)]
            accessibleName: Translations.revision >= 0 ? Translations.tr("ORDERBOOK") : ""
            onChanged: position => panelState.selectGrouping(Math.floor(position))
        }
        // The slider always shows the view model's grouping.
        Binding {
            target: groupingSlider
            property: "_valueIndex"
            value: panelState.groupingIndex
        }

        // Column titles.
        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            Repeater {
                model: [
                    { title: "price", coin: panelState.quoteCoin },
                    { title: "amount", coin: panelState.baseCoin }
                ]
                delegate: ColumnLayout {
                    id: titleColumn
                    required property var modelData
                    required property int index
                    // The rows' column shares, so each title stands over its numbers.
                    Layout.fillWidth: true
                    Layout.preferredWidth: 33
                    Layout.minimumWidth: 0
                    Layout.leftMargin: titleColumn.index === 0 ? Responsive.responsiveSize * 0.5 : 0
                    Layout.rightMargin: titleColumn.index === 0 ? 0 : Responsive.responsiveSize * 0.5
                    spacing: 0
                    Text {
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                        horizontalAlignment: titleColumn.index === 0 ? Text.AlignLeft : Text.AlignRight
                        text: root.translate(String(titleColumn.modelData.title))
                        textFormat: Text.PlainText
                        color: root.textColor
                        font: TextStyles.font(TextStyleTypes.MediumLabel, Responsive.windowWidth, Responsive.windowHeight)
                    }
                    Text {
                        objectName: titleColumn.index === 0 ? "quoteTitle" : "baseTitle"
                        Layout.fillWidth: true
                        elide: Text.ElideRight
                        horizontalAlignment: titleColumn.index === 0 ? Text.AlignLeft : Text.AlignRight
                        text: "(" + String(titleColumn.modelData.coin) + ")"
                        textFormat: Text.PlainText
                        color: KitColors.or(Theme.inactiveTextColor, "grey")
                        font: TextStyles.font(TextStyleTypes.SmallBody, Responsive.windowWidth, Responsive.windowHeight)
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 38
                Layout.minimumWidth: 0
                Layout.rightMargin: Responsive.isMobile ? 0 : Responsive.responsiveSize * 1.5
                spacing: 0
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: root.translate("CUMULATIVE_AMOUNT_SYMBOL")
                    textFormat: Text.PlainText
                    color: root.textColor
                    font: TextStyles.font(TextStyleTypes.MediumLabel, Responsive.windowWidth, Responsive.windowHeight)
                }
                PopMenuButton {
                    objectName: "totalsMenu"
                    Layout.alignment: Qt.AlignRight
                    items: panelState.totalItems
                    selected: panelState.totalSelected
                    rowAlignment: Qt.AlignRight
                    styleType: TextStyleTypes.SmallBody
                    onPicked: item => panelState.selectTotal(item)
                }
            }
        }

        LinedText {
            Layout.fillWidth: true
            text: "ORDERBOOK_SELLERS"
            color: root.sellColor
        }

        Item {
            id: listArea
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Made only while there is no book to show.
            Loader {
                objectName: "orderbookLoading"
                anchors.centerIn: parent
                active: !panelState.hasBook
                visible: active
                // From its file: Qt 6.4 refuses a bound inline component in a panel a loader built.
                Component.onCompleted: setSource("qrc:/qt/qml/Mirvex/Widgets/progress/LoadingIndicator.qml",
                                                 { sizeFactor: 13 })
            }
            ColumnLayout {
                anchors.fill: parent
                visible: panelState.hasBook
                spacing: 0
                ListView {
                    id: askList
                    objectName: "askList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    // The best ask sits at the bottom, next to the middle row.
                    verticalLayoutDirection: ListView.BottomToTop
                    boundsBehavior: Flickable.StopAtBounds
                    // No rows built ahead in the background: a book dropped while one is under way (a pair change,
                    // the screen rebuilt for another window shape) left the view waiting for a row that was gone,
                    // and it logged "DelegateModel::cancel: index out range" when it next emptied.
                    cacheBuffer: 0
                    model: panelState.asks
                    // One Tab stop for the side: the arrow keys pick the level and the cell, Enter or Space copies
                    // that number into the order form, as a tap does.
                    property int keyColumn: 0
                    activeFocusOnTab: true
                    keyNavigationEnabled: true
                    Accessible.role: Accessible.List
                    Accessible.name: Translations.revision >= 0 ? Translations.tr("ORDERBOOK_SELLERS") : ""
                    onActiveFocusChanged: {
                        if (activeFocus && currentIndex < 0 && count > 0)
                            currentIndex = 0;
                    }
                    Keys.onLeftPressed: askList.keyColumn = Math.max(0, askList.keyColumn - 1)
                    Keys.onRightPressed: askList.keyColumn = Math.min(2, askList.keyColumn + 1)
                    Keys.onReturnPressed: panelState.tapCell(false, askList.currentIndex, askList.keyColumn)
                    Keys.onEnterPressed: panelState.tapCell(false, askList.currentIndex, askList.keyColumn)
                    Keys.onSpacePressed: panelState.tapCell(false, askList.currentIndex, askList.keyColumn)
                    delegate: OrderbookRow {
                        width: askList.width
                        panel: panelState
                        bid: false
                        sideColor: root.sellColor
                        keyColumn: ListView.isCurrentItem && askList.activeFocus ? askList.keyColumn : -1
                    }
                }
                RowLayout {
                    objectName: "middleRow"
                    Layout.fillWidth: true
                    Layout.topMargin: Responsive.responsiveSize * 0.6
                    Layout.bottomMargin: Responsive.responsiveSize * 0.6
                    Text {
                        objectName: "lastPrice"
                        text: panelState.lastPriceText
                        textFormat: Text.PlainText
                        color: root.textColor
                        font: TextStyles.font(TextStyleTypes.LargeLabel, Responsive.windowWidth, Responsive.windowHeight, 700)
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                    Text {
                        objectName: "spread"
                        text: Translations.revision >= 0 ? Translations.tr("ORDERBOOK_SPREAD", [panelState.spreadText]) : ""
                        textFormat: Text.PlainText
                        color: root.textColor
                        font: TextStyles.font(TextStyleTypes.MediumLabel, Responsive.windowWidth, Responsive.windowHeight)
                    }
                }
                ListView {
                    id: bidList
                    objectName: "bidList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    // As the asks: rows are built only as they come into view.
                    cacheBuffer: 0
                    model: panelState.bids
                    // One Tab stop for the side: the arrow keys pick the level and the cell, Enter or Space copies
                    // that number into the order form, as a tap does.
                    property int keyColumn: 0
                    activeFocusOnTab: true
                    keyNavigationEnabled: true
                    Accessible.role: Accessible.List
                    Accessible.name: Translations.revision >= 0 ? Translations.tr("ORDERBOOK_BUYERS") : ""
                    onActiveFocusChanged: {
                        if (activeFocus && currentIndex < 0 && count > 0)
                            currentIndex = 0;
                    }
                    Keys.onLeftPressed: bidList.keyColumn = Math.max(0, bidList.keyColumn - 1)
                    Keys.onRightPressed: bidList.keyColumn = Math.min(2, bidList.keyColumn + 1)
                    Keys.onReturnPressed: panelState.tapCell(true, bidList.currentIndex, bidList.keyColumn)
                    Keys.onEnterPressed: panelState.tapCell(true, bidList.currentIndex, bidList.keyColumn)
                    Keys.onSpacePressed: panelState.tapCell(true, bidList.currentIndex, bidList.keyColumn)
                    delegate: OrderbookRow {
                        width: bidList.width
                        panel: panelState
                        bid: true
                        sideColor: root.buyColor
                        keyColumn: ListView.isCurrentItem && bidList.activeFocus ? bidList.keyColumn : -1
                    }
                }
            }
        }

        LinedText {
            Layout.fillWidth: true
            text: "ORDERBOOK_BUYERS"
            color: root.buyColor
        }
    }
}
