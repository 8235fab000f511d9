pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Summary
import Mirvex.Wallet

// The small-balance conversion page: the dust coins with their check boxes, their estimated value in the base
// coin, and "CONVERT". Every visit starts with nothing ticked.
ColumnLayout {
    id: root

    objectName: "dusterPage"
    spacing: Responsive.responsiveHeight(1)
    readonly property real rowGap: Responsive.responsiveHeight(0.8)

    Component.onCompleted: WalletDusterViewModel.setDefault()
    WalletPageState { id: pageState }

    WalletTitleIconRow {}
    BaseText { text: "WALLET_DUSTER"; textAlign: "start"; textStyleType: TextStyleTypes.SmallBody }
    RowLayout {
        Layout.fillWidth: true
        BackToWalletText {}
        Item { Layout.fillWidth: true }
        BaseTextButton {
            objectName: "needHelp"
            text: "need_help_text"
            underline: true
            capitalizeAll: true
            pressedAction: () => pageState.openHelp()
        }
    }
    Rectangle {
        Layout.fillWidth: true
        color: KitColors.or(Theme.sidebarPopupColor, "#1d1d1d")
        implicitHeight: card.implicitHeight + 2 * Responsive.responsiveWidth(2)
        ColumnLayout {
            id: card
            x: Responsive.responsiveWidth(2)
            y: Responsive.responsiveWidth(2)
            width: parent.width - 2 * x
            spacing: root.rowGap
            RowLayout {
                Layout.fillWidth: true
                BaseImage {
                    path: IconKeys.revision >= 0 ? IconKeys.named("walletDuster") : ""
                    color: Theme.inactiveTextColor
                    heightFactor: 5
                }
                BaseText { text: "CONVERT_WALLET_DUST"; fontWeight: Font.Black; Layout.fillWidth: true; textAlign: "start" }
                BaseImage {
                    path: IconKeys.revision >= 0 ? IconKeys.named("walletDuster") : ""
                    opacity: 0.1
                    heightFactor: 5
                }
            }
            RowLayout {
                Layout.fillWidth: true
                NotFittedText {
                    Layout.fillWidth: true
                    text: "CONVERT_WALLET_DUST_DESCRIPTION"
                    textAlign: "start"
                    maxLines: 7
                    replaceValues: [{ value: "USDT", translate: false },
                                    { value: WalletDusterViewModel.baseCoinCode, translate: false },
                                    { value: WalletDusterViewModel.baseCoinName, translate: false }]
                }
                ColumnLayout {
                    Layout.alignment: Qt.AlignRight | Qt.AlignTop
                    BaseText { text: "ESTIMATED_TOTAL_DUST_VALUE"; textAlign: "end"; Layout.alignment: Qt.AlignRight }
                    LoadingIndicator {
                        visible: !WalletDusterViewModel.dustReady
                        Layout.alignment: Qt.AlignRight
                        sizeFactor: 4
                    }
                    BaseText {
                        objectName: "dustEstimatedValue"
                        visible: WalletDusterViewModel.dustReady
                        Layout.alignment: Qt.AlignRight
                        text: WalletDusterViewModel.estimatedValueText
                        translated: false
                    }
                    CustomDivider {
                        Layout.alignment: Qt.AlignRight
                        Layout.preferredWidth: Responsive.responsiveWidth(Responsive.isMobile ? 46 : 32)
                        thickness: 0.8
                    }
                }
            }
            LoadingIndicator {
                visible: !WalletDusterViewModel.dustReady
                Layout.alignment: Qt.AlignHCenter
                sizeFactor: 20
            }
            BaseText {
                objectName: "noDust"
                visible: WalletDusterViewModel.dustReady && WalletDusterViewModel.dustRows.length === 0
                Layout.fillWidth: true
                text: "NO_DUST_ASSETS"
            }
            CustomDivider {
                visible: WalletDusterViewModel.dustRows.length > 0
                Layout.fillWidth: true
                thickness: Responsive.isMobile ? 0.6 : 1.0
                color: KitColors.alpha(Theme.textColor, 0.9)
                customIndent: Responsive.responsiveWidth(Responsive.isMobile ? 10 : 8)
            }
            Repeater {
                objectName: "dustRows"
                model: WalletDusterViewModel.dustRows
                delegate: ColumnLayout {
                    id: dustRow
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    RowLayout {
                        Layout.fillWidth: true
                        CustomCheckbox {
                            id: tick
                            objectName: "dustTick_" + dustRow.modelData.code
                            accessibleName: dustRow.modelData.code.toUpperCase()
                            value: WalletDusterViewModel.selectedCoins.indexOf(dustRow.modelData.code) >= 0
                            accept: function(newValue) {
                                if (newValue)
                                    WalletDusterViewModel.addDust(dustRow.modelData.code)
                                else
                                    WalletDusterViewModel.removeDust(dustRow.modelData.code)
                                return true
                            }
                            Binding {
                                target: tick
                                property: "checked"
                                value: WalletDusterViewModel.selectedCoins.indexOf(dustRow.modelData.code) >= 0
                            }
                        }
                        IconAndName {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            coinCode: dustRow.modelData.code
                            coinName: dustRow.modelData.name
                            logo: dustRow.modelData.logo
                        }
                        BaseText {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 2
                            text: dustRow.modelData.amountText
                            translated: false
                            textAlign: "end"
                        }
                    }
                    CustomDivider {
                        Layout.fillWidth: true
                        thickness: Responsive.isMobile ? 0.6 : 1.0
                        color: KitColors.alpha(Theme.textColor, 0.9)
                        customIndent: Responsive.responsiveWidth(Responsive.isMobile ? 10 : 8)
                    }
                }
            }
        }
    }
    ActionButton {
        objectName: "convertButton"
        Layout.alignment: Qt.AlignHCenter
        text: "CONVERT"
        enabled: WalletDusterViewModel.selectedCoins.length > 0
        busy: WalletDusterViewModel.running
        action: () => WalletDusterViewModel.startEstimate()
    }
}
