pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// The user's open orders, newest first, for the filter pair or all pairs: rows fade in and out as the stream
// adds and removes them, each with its cancel link; cancel-all acts on the filter pair only.
ColumnLayout {
    id: root

    readonly property OpenOrdersModel orders: ordersModel
    readonly property bool mobile: Responsive.isMobile
    readonly property var titles: root.mobile
        ? ["PAIR", "TYPE", "SIDE", "PRICE", "AMOUNT", "REMAINING", "CANCEL_ALL"]
        : ["PAIR", "TYPE", "SIDE", "TIME", "PRICE", "AMOUNT", "REMAINING", "status", "TRIGGER_CONDITIONS", "CANCEL_ALL"]
    readonly property var weights: root.mobile ? [4, 2, 2, 2, 3, 3, 3] : [8, 5, 5, 11, 5, 5, 6, 9, 9, 8]
    readonly property real weightSum: root.weights.reduce((a, b) => a + b, 0)
    readonly property color highlight: KitColors.or(Theme.highlightColor, "#2196F3")
    readonly property color inactiveText: KitColors.or(Theme.inactiveTextColor, "grey")

    function cellWidth(column: int): real {
        return (root.width - Responsive.responsiveSize * 2) * root.weights[column] / root.weightSum;
    }

    spacing: 0

    OpenOrdersModel {
        id: ordersModel
    }

    PairSelectorRow {
        objectName: "openOrdersFilter"
        Layout.fillWidth: true
        Layout.leftMargin: Responsive.sizedWidth(Responsive.ExtremeLow)
        Layout.rightMargin: Responsive.sizedWidth(Responsive.ExtremeLow)
        initialHistoryTab: 1
        selectedCode: ordersModel.filterCode
        onChosen: code => HistoryRowActions.setOpenOrdersPair(code)
    }

    Row {
        objectName: "openOrdersTitles"
        Layout.fillWidth: true
        Layout.leftMargin: Responsive.responsiveSize
        Repeater {
            model: root.titles.length
            Item {
                id: titleCell
                required property int index
                readonly property bool last: titleCell.index === root.titles.length - 1
                width: root.cellWidth(titleCell.index)
                height: Responsive.responsiveHeight(4)
                BaseText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    visible: !titleCell.last
                    text: root.titles[titleCell.index]
                    textAlign: "start"
                    color: root.inactiveText
                    textStyleType: TextStyleTypes.MediumLabel
                }
                BaseText {
                    objectName: titleCell.last ? "cancelAllLink" : ""
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    visible: titleCell.last && ordersModel.loaded && ordersModel.count > 0
                    enabled: ordersModel.cancelAllActive
                    text: "CANCEL_ALL"
                    textAlign: "start"
                    underline: true
                    color: ordersModel.cancelAllActive ? root.highlight : root.inactiveText
                    textStyleType: TextStyleTypes.MediumLabel
                    clickAction: () => ordersModel.cancelAll()
                }
            }
        }
    }
    CustomDivider {
        Layout.fillWidth: true
    }

    // Made only until the orders have loaded.
    Loader {
        objectName: "openOrdersLoading"
        active: !ordersModel.loaded
        visible: active
        Layout.alignment: Qt.AlignTop | Qt.AlignHCenter
        Layout.topMargin: Responsive.sizedHeight(Responsive.Med)
        // From its file: Qt 6.4 refuses a bound inline component in a panel a loader built.
        Component.onCompleted: setSource("qrc:/qt/qml/Mirvex/Widgets/progress/LoadingIndicator.qml",
                                         { sizeFactor: 13 })
    }
    NotFittedText {
        objectName: "openOrdersEmpty"
        visible: ordersModel.loaded && ordersModel.count === 0
        Layout.fillWidth: true
        Layout.topMargin: Responsive.responsiveHeight(2)
        text: "NO_ACTIVE_ORDERS"
        textAlign: "center"
        maxLines: 4
    }

    ListView {
        id: list
        objectName: "openOrdersList"
        visible: ordersModel.count > 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        model: ordersModel
        boundsBehavior: Flickable.DragAndOvershootBounds
        add: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 300 }
        }
        remove: Transition {
            NumberAnimation { property: "opacity"; to: 0; duration: 300 }
        }
        displaced: Transition {
            NumberAnimation { property: "y"; duration: 200 }
        }
        delegate: Row {
            id: row
            required property int index
            required property string orderId
            required property string symbol
            required property string coinIcon
            required property string orderType
            required property string side
            required property bool isBuy
            required property string time
            required property string price
            required property string amount
            required property string remaining
            required property string trigger
            required property int fillParts
            required property string fillPercent
            required property bool cancelling
            objectName: "openOrderRow_" + row.orderId
            x: Responsive.responsiveSize
            height: Responsive.responsiveHeight(5)
            readonly property var cells: root.mobile
                ? [row.symbol, row.orderType, row.side, row.price, row.amount, row.remaining]
                : [row.symbol, row.orderType, row.side, row.time, row.price, row.amount, row.remaining, "", row.trigger]
            Repeater {
                model: row.cells.length
                Item {
                    id: cell
                    required property int index
                    readonly property bool isSide: cell.index === 2
                    readonly property bool isFill: !root.mobile && cell.index === 7
                    readonly property bool isPair: cell.index === 0
                    readonly property real iconFactor: root.mobile ? 3.6 : 2.6
                    readonly property real iconSize: Responsive.responsiveSize * cell.iconFactor
                    width: root.cellWidth(cell.index)
                    height: row.height
                    // The base coin's logo before the pair; a round placeholder while there is none.
                    Repeater {
                        model: cell.isPair && row.coinIcon !== "" ? 1 : 0
                        BaseImage {
                            objectName: "orderCoinIcon"
                            y: (row.height - height) / 2
                            path: row.coinIcon
                            isCoin: true
                            widthFactor: cell.iconFactor
                        }
                    }
                    Rectangle {
                        visible: cell.isPair && row.coinIcon === ""
                        anchors.verticalCenter: parent.verticalCenter
                        width: cell.iconSize
                        height: cell.iconSize
                        radius: cell.iconSize / 2
                        color: KitColors.alpha(KitColors.or(Theme.inactiveColor, "grey"), 0.4)
                    }
                    Rectangle {
                        visible: cell.isSide
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - Responsive.responsiveSize
                        height: parent.height * 0.6
                        radius: 3
                        color: row.isBuy ? KitColors.or(Theme.buyTextColor, "#00C853") : KitColors.or(Theme.sellTextColor, "#FF1744")
                    }
                    BaseText {
                        visible: !cell.isFill
                        anchors.verticalCenter: parent.verticalCenter
                        x: cell.isPair ? cell.iconSize + Responsive.responsiveSize * 0.6 : 0
                        width: parent.width - Responsive.responsiveSize - x
                        text: String(row.cells[cell.index])
                        translated: false
                        textAlign: cell.isSide ? "center" : "start"
                        color: cell.isSide && Theme.isLight ? "white" : KitColors.or(Theme.textColor, "white")
                        textStyleType: TextStyleTypes.MediumLabel
                    }
                    Rectangle {
                        objectName: "fillBar"
                        visible: cell.isFill
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - Responsive.responsiveSize
                        height: Responsive.responsiveSize * 4
                        color: "transparent"
                        border.color: KitColors.or(Theme.inactiveColor, "grey")
                        Rectangle {
                            x: 1
                            y: 1
                            height: parent.height - 2
                            width: (parent.width - 2) * row.fillParts / 100
                            color: Qt.alpha(KitColors.or(Theme.highlightColor, "green"), 0.5)
                        }
                        BaseText {
                            anchors.centerIn: parent
                            text: Translations.revision >= 0 ? Translations.tr("FULLFILLED", [row.fillPercent]) : ""
                            translated: false
                            textStyleType: TextStyleTypes.SmallLabel
                        }
                    }
                }
            }
            Item {
                width: root.cellWidth(root.titles.length - 1)
                height: row.height
                BaseText {
                    objectName: "cancelLink"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "CANCEL"
                    capitalizeAll: true
                    underline: true
                    opacity: row.cancelling ? 0.5 : 1
                    color: root.highlight
                    textAlign: "start"
                    textStyleType: TextStyleTypes.MediumLabel
                    clickAction: () => ordersModel.cancel(row.orderId)
                }
            }
        }
    }
}
