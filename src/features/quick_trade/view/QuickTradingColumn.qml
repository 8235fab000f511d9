pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.QuickTrade

// The trading column of the page: the wallet link, the form, the expired row, the trade button and the footer
// lines that name the market behind the quote.
ColumnLayout {
    id: column
    readonly property bool mobile: Responsive.isMobile
    readonly property QuickTradeViewModel vm: QuickTradeViewModel

    spacing: Responsive.responsiveSize * 1.5

    QuickPairRow {
        visible: column.mobile
        pairCode: column.vm.screenPairCode
        logoWidthFactor: 8.5
    }
    BaseText {
        objectName: "walletLink"
        Layout.alignment: Qt.AlignRight
        text: Translations.revision >= 0 ? Translations.tr("QUICK_TRADE_COMPONENT_GO_TO_TEXT") + " {0}" : ""
        translated: false
        replaceValues: [{ value: "WALLET_TITLE", translate: true, style: { color: Theme.highlightColor },
                          onTap: () => column.vm.openWallet(Responsive.isDesktop) }]
    }
    QuickTradeForm {
        Layout.fillWidth: true
    }
    QuickTradeExpiredRow {
        objectName: "expiredRow"
        Layout.fillWidth: true
    }
    Item {
        Layout.fillWidth: true
        implicitHeight: button.implicitHeight * button.scale
        QuickTradeActionButton {
            id: button
            anchors.horizontalCenter: column.mobile ? parent.horizontalCenter : undefined
            anchors.right: column.mobile ? undefined : parent.right
            transformOrigin: column.mobile ? Item.Top : Item.TopRight
            scale: implicitWidth > parent.width && implicitWidth > 0 ? parent.width / implicitWidth : 1
        }
    }
    BaseText {
        objectName: "footerText"
        Layout.fillWidth: true
        text: "QUICK_TRADE_COMPONENT_FOOTER_TEXT"
        color: Qt.alpha(Theme.inactiveTextColor, 0.6)
    }
    BaseText {
        objectName: "marketLine"
        Layout.fillWidth: true
        translated: false
        text: Translations.revision >= 0
              ? Translations.tr("QUICK_TRADE_COMPONENT_FOOTER_TEXT_1") + ": " + (column.vm.isOrderbookType ? "{0}" : "")
                + " " + Translations.tr(column.vm.marketTypeKey)
              : ""
        replaceValues: column.vm.isOrderbookType
                       ? [{ value: column.vm.formatPair(column.vm.screenPairCode === "" ? "-" : column.vm.screenPairCode),
                            style: { color: Theme.highlightColor, underline: true },
                            onTap: () => column.vm.openMarket(Responsive.isDesktop) }]
                       : []
    }
}
