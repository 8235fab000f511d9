pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.ProTrade

// The traded pair's two coins, base first: available and total balances with their value in the native
// currency, the open orders that hold each coin, deposit and withdraw; a link to the wallet page below.
Column {
    id: root

    readonly property WalletPanelModel wallet: walletModel
    readonly property real unit: Responsive.responsiveSize

    spacing: 0

    WalletPanelModel {
        id: walletModel
    }

    Repeater {
        model: walletModel
        delegate: Column {
            id: item
            required property string code
            required property string coinIcon
            required property bool hasRecord
            required property string available
            required property string availableEquivalent
            required property string total
            required property string totalEquivalent
            required property int openOrders
            objectName: "walletItem_" + item.code
            width: root.width
            topPadding: Responsive.responsiveHeight(1.5)
            spacing: root.unit * (Responsive.isMobile ? 0.5 : 1)
            Row {
                width: item.width
                spacing: root.unit * (Responsive.isMobile ? 1.2 : 2.1)
                BaseImage {
                    id: icon
                    path: item.coinIcon
                    isCoin: true
                    widthFactor: 4.7
                }
                Column {
                    width: item.width - icon.width - parent.spacing
                    spacing: root.unit * 0.5
                    BalanceLine {
                        objectName: "walletAvailable"
                        visible: item.hasRecord
                        width: parent.width
                        line: item.available
                        equivalent: item.availableEquivalent
                    }
                    BalanceLine {
                        objectName: "walletTotal"
                        visible: item.hasRecord
                        width: parent.width
                        line: item.total
                        equivalent: item.totalEquivalent
                    }
                    Item {
                        width: root.unit * 6
                        height: root.unit * 4.4 + 1
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            height: 1
                            color: KitColors.or(Theme.inactiveTextColor, "grey")
                        }
                    }
                    BaseText {
                        objectName: "walletOpenOrders"
                        visible: item.hasRecord && item.openOrders > 0
                        text: Translations.revision >= 0
                              ? Translations.tr(Translations.pluralKey("wallet_open_orders_hold", item.openOrders),
                                                [String(item.openOrders), item.code]) : ""
                        translated: false
                        textAlign: "start"
                        textStyleType: TextStyleTypes.LargeLabel
                    }
                    Row {
                        spacing: root.unit * (Responsive.isMobile ? 0.8 : 1.6)
                        BaseText {
                            objectName: "walletDeposit"
                            text: "WALLET_BUTTON_BASE_DEPOSIT"
                            accessibleName: Translations.revision >= 0
                                            ? Translations.tr("WALLET_BUTTON_BASE_DEPOSIT") + " " + item.code.toUpperCase() : ""
                            underline: true
                            textStyleType: TextStyleTypes.MediumLabel
                            clickAction: () => HomeViewModel.openDepositScreen(item.code, !Responsive.isMobile)
                        }
                        BaseText {
                            objectName: "walletWithdraw"
                            text: "WALLET_BUTTON_BASE_WITHDRAW"
                            accessibleName: Translations.revision >= 0
                                            ? Translations.tr("WALLET_BUTTON_BASE_WITHDRAW") + " " + item.code.toUpperCase() : ""
                            underline: true
                            color: KitColors.or(Theme.highlightColor, "#2196F3")
                            textStyleType: TextStyleTypes.MediumLabel
                            clickAction: () => HomeViewModel.openWithdrawScreen(item.code, !Responsive.isMobile)
                        }
                    }
                }
            }
            Rectangle {
                width: item.width
                height: Math.max(1, root.unit * 0.3)
                color: Qt.alpha(KitColors.or(Theme.inactiveColor, "grey"), 0.4)
            }
        }
    }

    Item {
        width: root.width
        height: root.unit * (Responsive.isMobile ? 1.7 : 3.5)
    }
    BaseText {
        objectName: "viewWalletLink"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "view_wallet"
        capitalizeAll: true
        color: KitColors.or(Theme.highlightColor, "#2196F3")
        textStyleType: TextStyleTypes.SmallBody
        clickAction: () => HistoryRowActions.openWallet(!Responsive.isMobile)
    }

    // A balance, and below it its value in the native currency when there is one.
    component BalanceLine: Item {
        id: balance
        property string line
        property string equivalent
        readonly property real pixelSize: TextStyles.fontSize(TextStyleTypes.LargeLabel, Responsive.windowWidth,
                                                              Responsive.windowHeight)
        implicitHeight: lineText.implicitHeight + (equivalentText.visible ? equivalentText.implicitHeight : 0)
        height: balance.implicitHeight
        Text {
            id: lineText
            width: balance.width
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 4
            text: balance.line
            color: KitColors.or(Theme.textColor, "white")
            font.pixelSize: balance.pixelSize
        }
        Text {
            id: equivalentText
            objectName: "equivalent"
            anchors.top: lineText.bottom
            visible: balance.equivalent !== ""
            width: balance.width
            textFormat: Text.PlainText
            text: balance.equivalent.trim()
            color: KitColors.or(Theme.inactiveTextColor, "grey")
            font.pixelSize: balance.pixelSize
        }
    }
}
