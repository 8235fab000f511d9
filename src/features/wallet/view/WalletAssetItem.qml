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
// The list's delegate itself, on the card's colour with the card's inset, so each value the list hands a row is
// stored once; its texts are the base's (code, name, logo, amountText, valueText).
WalletAssetRowBase {
    id: root

    required property int index
    required property bool inCatalogue
    required property bool allowDeposit
    required property bool allowWithdraw
    property var cellWidths: [0, 0, 0, 0]
    property bool desktopCells: true
    // Room at the row's sides, and above it.
    property real inset: 0
    property real gap: 0
    property alias color: background.color
    readonly property bool ready: HomeViewModel.isDataLoaded
    // The placeholders' delays follow the row's place only while they show: a balance that moves rows then
    // re-evaluates nothing of them in the rows it shifts.
    readonly property int waitIndex: root.ready ? 0 : root.index
    readonly property int amountStyle: Responsive.isMobile ? TextStyleTypes.LargeBody : TextStyleTypes.MediumBody
    readonly property int valueStyle: Responsive.isMobile ? TextStyleTypes.SmallBody : TextStyleTypes.LargeLabel
    signal detailRequested(int row)
    signal transferRequested(int row, int operation)

    // Whole pixels, so every row's divider lands on a pixel row.
    height: Math.round(body.implicitHeight + root.gap)

    Rectangle {
        id: background
        anchors.fill: parent
    }
    Item {
        id: body
        objectName: "assetRow_" + root.code
        x: root.inset
        y: Math.round(root.gap)
        width: root.width - 2 * root.inset
        height: body.implicitHeight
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
                    // Plain texts: these two change with every balance, and the heavier text component made a
                    // handful of script strings per change, each one feeding the collector.
                    Column {
                        Text {
                            objectName: "amountText"
                            text: root.amountText
                            Accessible.role: Accessible.StaticText
                            Accessible.name: root.amountText + " " + root.code.toUpperCase()
                            textFormat: Text.PlainText
                            font: TextStyles.font(root.amountStyle, Responsive.windowWidth, Responsive.windowHeight, 600)
                            color: KitColors.or(TextStyles.secondaryColor(root.amountStyle) ? Theme.inactiveTextColor
                                                                                             : Theme.textColor,
                                                Theme.isLight ? "#000000" : "#ffffff")
                        }
                        Text {
                            objectName: "valueText"
                            visible: root.valueText !== ""
                            text: root.valueText
                            Accessible.role: Accessible.StaticText
                            Accessible.name: root.valueText
                            textFormat: Text.PlainText
                            font: TextStyles.font(root.valueStyle, Responsive.windowWidth, Responsive.windowHeight)
                            color: KitColors.or(Theme.inactiveTextColor, KitColors.or(
                                                    TextStyles.secondaryColor(root.valueStyle) ? Theme.inactiveTextColor
                                                                                                : Theme.textColor,
                                                    Theme.isLight ? "#000000" : "#ffffff"))
                        }
                    }
                    BaseImage {
                        visible: !root.desktopCells
                        path: "icons/more-dot-dot-dot.svg"
                        widthFactor: 6
                    }
                }
                // On a phone the amount cell opens the coin's trade options; wider rows have their own trade cell
                // and make none.
                // (Loaded by its file: Qt 6.4 refuses an inline component of this file that a Loader builds.)
                Loader {
                    id: tradeCover
                    objectName: "amountTradeCover"
                    active: !root.desktopCells
                    visible: root.ready
                    anchors.fill: amount
                    source: "qrc:/qt/qml/Mirvex/Summary/view/components/WalletTradeButton.qml"
                    Binding {
                        target: tradeCover.item
                        property: "cover"
                        value: true
                        when: tradeCover.item !== null
                    }
                    Binding {
                        target: tradeCover.item
                        property: "coinCode"
                        value: root.code
                        when: tradeCover.item !== null
                    }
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
                        accessibleName: Translations.revision >= 0
                                        ? Translations.tr("WALLET_BUTTON_BASE_DEPOSIT").toUpperCase() + " " + root.code.toUpperCase() : ""
                        iconPath: IconKeys.revision >= 0 ? IconKeys.named("walletDeposit") : ""
                        tapAction: root.allowDeposit ? () => root.transferRequested(root.index, 0) : null
                    }
                    DepositWithdrawButton {
                        objectName: "withdrawButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 3
                        label: "WALLET_BUTTON_BASE_WITHDRAW"
                        accessibleName: Translations.revision >= 0
                                        ? Translations.tr("WALLET_BUTTON_BASE_WITHDRAW").toUpperCase() + " " + root.code.toUpperCase() : ""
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
}
