pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.QuickTrade

// The mobile price-trend view: the pair and the price details of the base coin, in place of the form.
ColumnLayout {
    id: root

    required property string coinCode
    required property string quoteCode
    required property string pairCode
    readonly property QuickTradeViewModel vm: QuickTradeViewModel

    spacing: 0

    RowLayout {
        objectName: "priceTrendRow"
        Layout.fillWidth: true
        spacing: Responsive.responsiveSize * 1.5
        BaseText {
            text: "↗"
            translated: false
            color: Theme.textColor
            textStyleType: TextStyleTypes.LargeTitle
        }
        BaseText {
            text: "QUICK_TRADE_COMPONENT_PRICE_TREND"
            textAlign: "start"
            fontWeight: Font.ExtraBold
            style: ({ letterSpacing: 1 })
            textStyleType: TextStyleTypes.LargeTitle
        }
        Item { Layout.fillWidth: true }
        BaseText {
            objectName: "closeTrend"
            text: "✕"
            translated: false
            color: Theme.textColor
            style: ({ pixelSize: Responsive.responsiveSize * 8.2 * 0.6 })
            clickAction: () => root.vm.setIsPriceTrend(false)
        }
    }
    Item { implicitHeight: Responsive.responsiveSize * 3.6 }
    QuickPairRow {
        pairCode: root.pairCode
    }
    Item { implicitHeight: Responsive.isMobile ? Responsive.responsiveSize * 2.4 : Responsive.responsiveSize * 3 }
    QuickTradeDetailColumn {
        Layout.fillWidth: true
        coinCode: root.coinCode
        quoteCode: root.quoteCode
    }
}
