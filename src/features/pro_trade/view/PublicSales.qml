pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade
import Mirvex.Home

// The market's trades in the selected pair, newest first: price with its move against the trade before it, size
// over a bar scaled to the largest size shown, and time. A new trade on top flashes in its side's colour.
Item {
    id: root

    property ProTradeViewModel viewModel: root.lookUp(Providers.generation)
    property HomeStreamViewModel stream: root.lookUpHomeStreamViewModel(Providers.generation)
    function lookUpHomeStreamViewModel(generation: int): HomeStreamViewModel {
        return generation >= 0 ? Providers.get("HomeStreamViewModel") as HomeStreamViewModel : null
    }
    readonly property PublicTradesModel trades: tradesModel
    // The top row's flash: its background, in the side's colour, fades out over one second on a bounce-in-out curve
    // (each row runs its own fade on the render thread, see PublicSaleRow); for the first 0.6 s the row's texts take
    // the text colour. A serial counts the trades that started one.
    readonly property bool flashing: textPhase.running
    readonly property bool flashShown: flashWindow.running
    property int flashSerial: 0
    property color flashColor: "transparent"

    readonly property bool inBase: tradesModel.inBase
    readonly property string baseCoin: tradesModel.baseCoin
    readonly property string quoteCoin: tradesModel.quoteCoin
    readonly property color textColor: KitColors.or(Theme.textColor, "white")

    function lookUp(generation: int): ProTradeViewModel {
        return generation >= 0 ? Providers.get("ProTradeViewModel") as ProTradeViewModel : null
    }
    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }
    function sideColor(buy: bool): color {
        return buy ? KitColors.or(Theme.buyColor, "transparent") : KitColors.or(Theme.sellColor, "transparent")
    }

    PublicTradesModel {
        id: tradesModel
        stream: root.stream
        viewModel: root.viewModel
        onTradeArrived: {
            root.flashColor = root.sideColor(tradesModel.newestIsBuy)
            textPhase.restart()
            flashWindow.restart()
            ++root.flashSerial
        }
    }
    // Timers rather than animations: under a stream they cost the UI thread two ticks a trade, not work per frame.
    Timer {
        id: textPhase
        objectName: "tapeTextPhase"
        interval: 600
    }
    Timer {
        id: flashWindow
        objectName: "tapeFlashWindow"
        interval: 1000
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: Responsive.responsiveSize * 0.4

        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            Text {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: root.translate("PRICE")
                textFormat: Text.PlainText
                color: root.textColor
                font: TextStyles.font(TextStyleTypes.MediumLabel, Responsive.windowWidth, Responsive.windowHeight)
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: Responsive.responsiveSize * 0.4
                Item {
                    Layout.fillWidth: true
                }
                Text {
                    text: root.translate("SIZE")
                    textFormat: Text.PlainText
                    color: root.textColor
                    font: TextStyles.font(TextStyleTypes.MediumLabel, Responsive.windowWidth, Responsive.windowHeight)
                }
                PopMenuButton {
                    objectName: "sizeMenu"
                    items: tradesModel.sizeItems
                    selected: root.inBase ? root.baseCoin : root.quoteCoin
                    rowAlignment: Qt.AlignRight
                    styleType: TextStyleTypes.SmallBody
                    onPicked: item => tradesModel.chooseInBase(item.toUpperCase() === root.baseCoin)
                }
            }
            Text {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                horizontalAlignment: Text.AlignRight
                text: root.translate("TIME")
                textFormat: Text.PlainText
                color: root.textColor
                font: TextStyles.font(TextStyleTypes.MediumLabel, Responsive.windowWidth, Responsive.windowHeight)
            }
        }
        CustomDivider {
            Layout.fillWidth: true
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            // Made only while no trade has come.
            Loader {
                objectName: "tradesLoading"
                anchors.centerIn: parent
                active: !tradesModel.hasTrades
                visible: active
                // From its file: Qt 6.4 refuses a bound inline component in a panel a loader built.
                Component.onCompleted: setSource("qrc:/qt/qml/Mirvex/Widgets/progress/LoadingIndicator.qml",
                                                 { sizeFactor: 13 })
            }
            ListView {
                id: list
                objectName: "tradeList"
                anchors.fill: parent
                visible: tradesModel.hasTrades
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: tradesModel
                // Each trade pushes one row in at the top and one out at the bottom: the row that leaves is the
                // one that comes in, rather than a new row built for every trade.
                reuseItems: true
                // No current row: each trade would move it one row down, and its highlight glides after it in an
                // animation that ticks the UI thread on every frame.
                currentIndex: -1
                // No rows made ahead outside the view: under a stream every row moves with each trade, and each
                // row kept is one more to move and to walk on every frame.
                cacheBuffer: 0
                delegate: PublicSaleRow {
                    id: saleRow
                    width: list.width
                    maxSize: tradesModel.maxSize
                    // Bound for the top row alone, so a trade's flash wakes no other row.
                    flashing: saleRow.atTop && root.flashing
                    flashColor: saleRow.atTop ? root.flashColor : "transparent"
                    flashSerial: saleRow.atTop ? root.flashSerial : -1
                    flashShown: saleRow.atTop && root.flashShown
                }
            }
        }
    }
}
