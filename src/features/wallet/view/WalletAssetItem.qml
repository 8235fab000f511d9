pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Summary
import Mirvex.Wallet

// One coin of the asset list: icon and code (opens the detail page), the amount with its value in the native
// currency, and on wider screens the deposit, withdraw and trade controls. Placeholders until the home data is in.
Item {
    id: root

    required property int index
    required property string code
    required property string name
    required property string logo
    required property bool inCatalogue
    required property string amountText
    required property string valueText
    required property bool allowDeposit
    required property bool allowWithdraw
    property var cellWidths: [0, 0, 0, 0]
    property bool desktopCells: true
    readonly property bool ready: HomeViewModel.isDataLoaded
    // The placeholders' delays follow the row's place only while they show: a balance that moves rows then
    // re-evaluates nothing of them in the rows it shifts.
    readonly property int waitIndex: root.ready ? 0 : root.index
    signal detailRequested(int row)
    signal transferRequested(int row, int operation)

    objectName: "assetRow_" + root.code
    implicitHeight: row.implicitHeight + Responsive.responsiveHeight(1.2)

    // One whole pixel: a thinner line lands between pixel rows on some rows and is not drawn there.
    CustomDivider {
        anchors.top: parent.top
        width: parent.width
        thickness: 1
        customIndent: 0
        visible: root.index > 0
    }
    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        Item {
            width: root.cellWidths[0] ?? 0
            height: coinCell.implicitHeight
            IconAndName {
                id: coinCell
                objectName: "assetCoin"
                width: parent.width
                index: root.waitIndex + 1
                coinCode: root.code
                coinName: root.code.toUpperCase() + "\n" + root.name
                logo: root.logo
                isReady: root.ready
                textStyleType: Responsive.isMobile ? TextStyleTypes.LargeBody : TextStyleTypes.MediumBody
                // The link over it names the coin: a reader meets the coin once.
                Accessible.ignored: true
            }
            PressArea {
                enabled: root.ready && root.inCatalogue
                name: root.code.toUpperCase() + " " + root.name
                role: Accessible.Link
                onActivated: root.detailRequested(root.index)
            }
        }
        Item {
            width: root.cellWidths[1] ?? 0
            height: Math.max(amount.implicitHeight, Responsive.heightUnit * 5)
            ShimmeredWidget {
                visible: !root.ready
                anchors.fill: parent
                heightFactor: 5
                millisecondsDelay: 300 * (root.waitIndex + 1)
            }
            RowLayout {
                id: amount
                visible: root.ready
                width: parent.width
                layoutDirection: root.desktopCells ? Qt.LeftToRight : Qt.RightToLeft
                Column {
                    BaseText {
                        objectName: "amountText"
                        text: root.amountText
                        translated: false
                        textAlign: root.desktopCells ? "start" : "end"
                        fontWeight: 600
                        textStyleType: Responsive.isMobile ? TextStyleTypes.LargeBody : TextStyleTypes.MediumBody
                    }
                    BaseText {
                        objectName: "valueText"
                        visible: root.valueText !== ""
                        text: root.valueText
                        translated: false
                        textAlign: root.desktopCells ? "start" : "end"
                        textStyleType: Responsive.isMobile ? TextStyleTypes.SmallBody : TextStyleTypes.LargeLabel
                        color: Theme.inactiveTextColor
                    }
                }
                BaseImage {
                    visible: !root.desktopCells
                    path: "icons/more-dot-dot-dot.svg"
                    widthFactor: 6
                }
            }
            // On a phone the amount cell opens the coin's trade options.
            WalletTradeButton {
                visible: root.ready && !root.desktopCells
                anchors.fill: amount
                cover: true
                coinCode: root.code
            }
        }
        Item {
            visible: root.desktopCells
            width: root.cellWidths[2] ?? 0
            height: transfer.implicitHeight
            ShimmeredWidget {
                visible: !root.ready
                anchors.fill: parent
                heightFactor: 5
                millisecondsDelay: 300 * (root.waitIndex + 1)
            }
            RowLayout {
                id: transfer
                visible: root.ready
                width: parent.width
                DepositWithdrawButton {
                    objectName: "depositButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 3
                    label: "WALLET_BUTTON_BASE_DEPOSIT"
                    iconPath: IconKeys.revision >= 0 ? IconKeys.named("walletDeposit") : ""
                    tapAction: root.allowDeposit ? () => root.transferRequested(root.index, 0) : null
                }
                DepositWithdrawButton {
                    objectName: "withdrawButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 3
                    label: "WALLET_BUTTON_BASE_WITHDRAW"
                    iconPath: IconKeys.revision >= 0 ? IconKeys.named("walletWithdraw") : ""
                    tapAction: root.allowWithdraw ? () => root.transferRequested(root.index, 1) : null
                }
                Item {
                    visible: Responsive.isDesktop
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                }
            }
        }
        Item {
            visible: root.desktopCells
            width: root.cellWidths[3] ?? 0
            // As high as the transfer cell, the control in its middle: the menu's label is lower than a button.
            height: Math.max(trade.implicitHeight, transfer.implicitHeight)
            ShimmeredWidget {
                visible: !root.ready
                anchors.fill: parent
                heightFactor: 5
            }
            WalletTradeButton {
                id: trade
                visible: root.ready
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                coinCode: root.code
            }
        }
    }
}
