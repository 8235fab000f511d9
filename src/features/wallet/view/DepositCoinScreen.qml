pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Wallet

// The crypto deposit page: asset, network, the deposit address with its QR code (or the way to generate one),
// the tag where the coin needs one, and the latest deposits.
Flickable {
    id: root

    property string coin: ""
    readonly property TransferScreenState flow: flowState
    readonly property var presentSteps: flowState.steps
    readonly property var activeSteps: flowState.activeSteps
    readonly property color textColor: KitColors.or(Theme.textColor, "white")
    function tr(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key;
    }

    objectName: "depositCoinScreen"
    contentHeight: page.implicitHeight + 40
    // The wallet page scrolls and sizes its sub-screen by this.
    implicitHeight: root.contentHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    Accessible.role: Accessible.Pane
    Accessible.name: root.tr("WALLET_BUTTON_BASE_DEPOSIT")

    TransferScreenState {
        id: flowState
        withdraw: false
    }
    Component.onCompleted: Qt.callLater(() => flowState.pageShown())

    component AddressBox: RowLayout {
        id: box
        property string value
        property bool qr: false
        property string name
        spacing: 8
        TextEdit {
            id: valueText
            objectName: box.objectName + "Text"
            Layout.maximumWidth: Responsive.isMobile ? root.width * 0.6 : Responsive.windowWidth * 0.4
            text: box.value
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            textFormat: TextEdit.PlainText
            color: KitColors.or(Theme.highlightColor, "#3a8dde")
            activeFocusOnTab: true
            Accessible.role: Accessible.StaticText
            Accessible.name: box.name + " " + box.value
            FocusMark {
                target: valueText
            }
        }
        Button {
            id: qrButton
            objectName: box.objectName + "Qr"
            visible: box.qr
            text: root.tr("qr_code")
            flat: true
            Accessible.name: root.tr("qr_code") + " " + box.name
            onClicked: root.flow.openQr()
            contentItem: Text {
                text: "▦ " + qrButton.text
                textFormat: Text.PlainText
                color: KitColors.or(Theme.highlightColor, "#3a8dde")
            }
            background: Rectangle {
                color: "transparent"
                radius: 4
                border.width: 1
                border.color: KitColors.or(Theme.highlightColor, "#3a8dde")
            }
            FocusMark {
                target: qrButton
            }
        }
        CopyCodeButton {
            objectName: box.objectName + "Copy"
            code: box.value
        }
    }

    ColumnLayout {
        id: page
        x: 20
        y: 20
        width: root.width - 40
        spacing: 16

        TransferPageTitle {
            Layout.fillWidth: true
            iconPath: IconKeys.revision >= 0 ? IconKeys.named("walletDeposit") : ""
            titleKey: "WALLET_BUTTON_BASE_DEPOSIT"
        }
        RowLayout {
            Layout.fillWidth: true
            WalletLink {
                objectName: "backLink"
                key: "BACK_TO_WALLET_PAGE"
                onActivated: root.flow.backToWallet()
            }
            Item {
                Layout.fillWidth: true
            }
            WalletLink {
                objectName: "helpLink"
                key: "need_help_text"
                capitalizeAll: true
                onActivated: root.flow.openHelp()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: card.implicitHeight + 32
            radius: 5
            color: "transparent"
            border.color: KitColors.or(Theme.inactiveColor, "#444444")
            BaseImage {
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 16
                path: IconKeys.revision >= 0 ? IconKeys.named("depositCoin") : ""
                opacity: 0.1
                widthFactor: Responsive.isMobile ? 9 : 18
            }
            ColumnLayout {
                id: card
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 14
                TransferCardTitle {
                    Layout.fillWidth: true
                    state: flowState
                    titleKey: "RECEIVE_CURRENCY"
                    operationKey: "WALLET_BUTTON_BASE_DEPOSIT"
                }
                TransferStep {
                    stepId: "asset"
                    titleKey: "select_asset"
                    presentSteps: root.presentSteps
                    activeSteps: root.activeSteps
                    Layout.fillWidth: true
                    PinnedAssets {
                        Layout.fillWidth: true
                        state: flowState
                    }
                    WalletChoice {
                        objectName: "coinChoice"
                        Layout.fillWidth: true
                        accessibleName: root.tr("select_asset")
                        items: root.flow.coinLabels
                        selectedIndex: root.flow.coinIndex
                        onPicked: index => root.flow.selectCoinAt(index)
                        onCleared: root.flow.clearCoin()
                    }
                }
                SelectNetworkStep {
                    presentSteps: root.presentSteps
                    activeSteps: root.activeSteps
                    Layout.fillWidth: true
                    networks: root.flow.networkItems
                    selectedIndex: root.flow.networkIndex
                    onPicked: index => root.flow.selectNetworkAt(index)
                    onCleared: root.flow.clearNetwork()
                }
                TransferStep {
                    stepId: "address"
                    titleKey: "select_deposit_address"
                    titlePrefix: root.flow.coinCode.length > 0 ? root.flow.coinCode + " " : ""
                    presentSteps: root.presentSteps
                    activeSteps: root.activeSteps
                    Layout.fillWidth: true
                    ColumnLayout {
                        visible: root.flow.showGenerate
                        Text {
                            text: root.tr("no_deposit_address")
                            textFormat: Text.PlainText
                            color: root.textColor
                        }
                        Text {
                            text: root.tr("generate_one_below")
                            textFormat: Text.PlainText
                            color: KitColors.or(Theme.inactiveTextColor, "grey")
                        }
                        Button {
                            id: generateButton
                            objectName: "generateButton"
                            property bool busy: false
                            enabled: !generateButton.busy
                            text: root.tr("GENERATE_WALLET")
                            Accessible.name: text
                            onClicked: {
                                generateButton.busy = true;
                                root.flow.generate();
                            }
                            Connections {
                                target: flowState
                                function onGenerateFinished() {
                                    generateButton.busy = false;
                                }
                            }
                            FocusMark {
                                target: generateButton
                            }
                        }
                    }
                    ColumnLayout {
                        visible: !root.flow.showGenerate
                        AddressBox {
                            objectName: "depositAddress"
                            value: root.flow.depositAddress
                            qr: root.flow.showQr
                            name: root.tr("select_deposit_address")
                        }
                        StepWarning {
                            key: "deposit_address_warning"
                        }
                    }
                }
                TransferStep {
                    stepId: "tag"
                    titleKey: "tag"
                    presentSteps: root.presentSteps
                    activeSteps: root.activeSteps
                    Layout.fillWidth: true
                    AddressBox {
                        objectName: "depositTag"
                        value: root.flow.depositTag
                        name: root.tr("tag")
                    }
                    StepWarning {
                        key: "DEPOSIT_FORM_TITLE_WARNING_DESTINATION_TAG"
                    }
                }
            }
        }
        TransferHistoryCard {
            Layout.fillWidth: true
            state: flowState
        }
    }
}
