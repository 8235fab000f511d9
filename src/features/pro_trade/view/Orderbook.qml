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
                OrderbookSide {
                    id: askList
                    objectName: "askList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    // The best ask sits at the bottom, next to the middle row.
                    verticalLayoutDirection: ListView.BottomToTop
                    model: panelState.asks
                    panel: panelState
                    bid: false
                    sideColor: root.sellColor
                    accessibleKey: "ORDERBOOK_SELLERS"
                }
                // The last price and the spread change with the stream: anchored rather than laid out, so their
                // new widths leave the column alone.
                Item {
                    objectName: "middleRow"
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.max(lastPrice.implicitHeight, spread.implicitHeight)
                    Layout.topMargin: Responsive.responsiveSize * 0.6
                    Layout.bottomMargin: Responsive.responsiveSize * 0.6
                    Text {
                        id: lastPrice
                        objectName: "lastPrice"
                        anchors.verticalCenter: parent.verticalCenter
                        text: panelState.lastPriceText
                        textFormat: Text.PlainText
                        color: root.textColor
                        font: TextStyles.font(TextStyleTypes.LargeLabel, Responsive.windowWidth, Responsive.windowHeight, 700)
                    }
                    Text {
                        id: spread
                        objectName: "spread"
                        // On a whole pixel, as a layout places it: a text drawn between pixels blurs.
                        x: Math.floor(parent.width - spread.width)
                        anchors.verticalCenter: parent.verticalCenter
                        text: Translations.revision >= 0 ? Translations.tr("ORDERBOOK_SPREAD", [panelState.spreadText]) : ""
                        textFormat: Text.PlainText
                        color: root.textColor
                        font: TextStyles.font(TextStyleTypes.MediumLabel, Responsive.windowWidth, Responsive.windowHeight)
                    }
                }
                OrderbookSide {
                    id: bidList
                    objectName: "bidList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    model: panelState.bids
                    panel: panelState
                    bid: true
                    sideColor: root.buyColor
                    accessibleKey: "ORDERBOOK_BUYERS"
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
