pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.QuickTrade

// One coin against the quote currency: the period toggle, the last price with the change over the period, the
// mini chart, the period's high and low, and the coin information or the fees link.
ColumnLayout {
    id: root

    required property string coinCode
    required property string quoteCode
    property bool showFeesLink: false
    readonly property QuickTradeViewModel vm: QuickTradeViewModel
    // Read again when the charts or the period change.
    readonly property bool loaded: root.vm.chartLoaded
    readonly property real last: root.vm.revision >= 0 ? root.vm.detailValue(root.coinCode, "last") : 0
    readonly property real high: root.vm.revision >= 0 ? root.vm.detailValue(root.coinCode, "high") : 0
    readonly property real low: root.vm.revision >= 0 ? root.vm.detailValue(root.coinCode, "low") : 0
    readonly property real percent: root.vm.revision >= 0 ? root.vm.detailValue(root.coinCode, "percent") : 0
    readonly property list<real> points: root.vm.revision >= 0 ? root.vm.detailPoints(root.coinCode) : []
    readonly property string changeKey: root.vm.isDay ? "SUMMARY_CHANGE_24H" : "SUMMARY_CHANGE_7D"

    spacing: 0

    ToggleSwitch {
        objectName: "periodToggle"
        Layout.alignment: Qt.AlignRight
        leftText: "SUMMARY_7D"
        rightText: "SUMMARY_1D"
        isLeft: !root.vm.isDay
        onToggled: isLeft => root.vm.setDay(!isLeft)
    }
    Item { implicitHeight: Responsive.isMobile ? Responsive.heightUnit * 2.2 : Responsive.responsiveSize * 4 }
    RowLayout {
        Layout.fillWidth: true
        ValueColumn {
            objectName: "lastPrice"
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            title: "MARKETS_TABLE_LAST_PRICE"
            value: root.loaded ? root.last : NaN
            valueText: root.loaded ? root.vm.formatValue(root.last, root.quoteCode) : ""
            unit: root.quoteCode
            isUnitEmphasised: true
            isValueEmphasised: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            BaseText {
                objectName: "changeTitle"
                Layout.fillWidth: true
                text: root.changeKey
                textAlign: "start"
                capitalizeAll: true
                color: Theme.inactiveTextColor
                style: ({ letterSpacing: 1 })
                textStyleType: Responsive.isMobile ? TextStyleTypes.LargeBody : TextStyleTypes.MediumLabel
            }
            ShimmeredWidget {
                visible: !root.loaded
                widthFactor: 10
                heightFactor: 4.2
            }
            BaseText {
                objectName: "changePercent"
                visible: root.loaded
                translated: false
                textAlign: "start"
                text: (root.percent > 0 ? "▲ " : root.percent < 0 ? "▼ " : "") + Math.abs(root.percent).toFixed(2) + "%"
                color: root.percent > 0 ? Theme.buyTextColor : root.percent < 0 ? Theme.sellTextColor : Theme.inactiveTextColor
                style: ({ family: "Open Sans", pixelSize: Responsive.responsiveSize * (Responsive.isMobile ? 6 : 3.6) })
                fontWeight: Font.Bold
            }
        }
    }
    Item { implicitHeight: Responsive.isMobile ? Responsive.heightUnit * 3.5 : Responsive.responsiveSize * 5 }
    Item {
        Layout.fillWidth: true
        implicitHeight: width / 6
        ShimmeredWidget {
            anchors.fill: parent
            visible: !root.loaded
            widthFactor: 100
            heightFactor: 15
        }
        QuickTradeMiniChart {
            objectName: "miniChart"
            anchors.fill: parent
            visible: root.loaded
            points: root.points
            lineWidth: Responsive.responsiveSize * 0.5
            buyColor: Theme.buyColor
            sellColor: Theme.sellColor
            inactiveColor: Theme.inactiveColor
        }
    }
    Item { implicitHeight: Responsive.isMobile ? Responsive.heightUnit * 3.5 : Responsive.responsiveSize * 4.5 }
    RowLayout {
        Layout.fillWidth: true
        ValueColumn {
            objectName: "high"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            title: root.vm.isDay ? "QUICK_TRADE_COMPONENT_HIGH_24H" : "QUICK_TRADE_COMPONENT_HIGH_7D"
            value: root.loaded ? root.high : NaN
            valueText: root.loaded ? root.vm.formatValue(root.high, root.quoteCode) : ""
            unit: root.quoteCode
        }
        ValueColumn {
            objectName: "low"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            title: root.vm.isDay ? "QUICK_TRADE_COMPONENT_LOW_24H" : "QUICK_TRADE_COMPONENT_LOW_7D"
            value: root.loaded ? root.low : NaN
            valueText: root.loaded ? root.vm.formatValue(root.low, root.quoteCode) : ""
            unit: root.quoteCode
        }
    }
    Item { implicitHeight: Responsive.isMobile ? Responsive.heightUnit * 2 : Responsive.responsiveSize * 6.5 }
    BaseText {
        objectName: "feesLink"
        visible: root.showFeesLink
        Layout.fillWidth: true
        text: "TRADING_FEES_AND_LIMITS"
        textStyleType: Responsive.isMobile ? TextStyleTypes.SmallTitle : TextStyleTypes.LargeLabel
        clickAction: () => root.vm.openFeesLimits(Responsive.isDesktop)
    }
    ColumnLayout {
        objectName: "assetInfo"
        visible: !root.showFeesLink
        Layout.fillWidth: true
        spacing: Responsive.responsiveSize * 0.6
        BaseText {
            Layout.fillWidth: true
            text: "QUICK_TRADE_COMPONENT_ASSET_INFO"
            textAlign: "start"
            capitalizeAll: true
            color: Theme.inactiveTextColor
            style: ({ letterSpacing: 1 })
            textStyleType: Responsive.isMobile ? TextStyleTypes.LargeBody : TextStyleTypes.MediumLabel
        }
        BaseText {
            objectName: "coinInfoLink"
            text: "QUICK_TRADE_COMPONENT_COIN_INFORMATION"
            textAlign: "start"
            underline: true
            color: Theme.textColor
            replaceValues: [{ value: root.coinCode.toUpperCase() }]
            clickAction: () => root.vm.openCoinInfo(root.coinCode, Responsive.isDesktop)
        }
    }
}
