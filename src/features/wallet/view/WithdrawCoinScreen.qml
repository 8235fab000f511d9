pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Wallet

// The crypto withdrawal page: method, asset, e-mail or network and address, tag, amount, and the latest
// withdrawals. Every step is one fixed item known by its id: a notification of the wallet shows or hides steps
// but never recreates a field, so focus and cursor stay where they are.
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

    objectName: "withdrawCoinScreen"
    contentHeight: page.implicitHeight + 40
    // The wallet page scrolls and sizes its sub-screen by this.
    implicitHeight: root.contentHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    Accessible.role: Accessible.Pane
    Accessible.name: root.tr("WALLET_BUTTON_BASE_WITHDRAW")

    TransferScreenState {
        id: flowState
        withdraw: true
    }
    Component.onCompleted: Qt.callLater(() => flowState.pageShown())

    ColumnLayout {
        id: page
        x: 20
        y: 20
        width: root.width - 40
        spacing: 16

        TransferPageTitle {
            Layout.fillWidth: true
            iconPath: IconKeys.revision >= 0 ? IconKeys.named("walletWithdraw") : ""
            titleKey: "WALLET_BUTTON_BASE_WITHDRAW"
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
                objectName: "depositLink"
                key: "WALLET_BUTTON_BASE_DEPOSIT"
                capitalizeAll: true
                onActivated: root.flow.openDeposit()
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
                path: IconKeys.revision >= 0 ? IconKeys.named("withdrawCoin") : ""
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
                    titleKey: "SEND_CURRENCY"
                    operationKey: "WALLET_BUTTON_BASE_WITHDRAW"
                }

                TransferStep {
                    stepId: "method"
                    titleKey: "WITHDRAWALS_FORM_METHOD"
                    presentSteps: root.presentSteps
                    activeSteps: root.activeSteps
                    Layout.fillWidth: true
                    WalletChoice {
                        objectName: "methodChoice"
                        Layout.fillWidth: true
                        accessibleName: root.tr("WITHDRAWALS_FORM_METHOD")
                        clearable: false
                        items: [root.tr("form_fields_email_label"), root.tr("USER_VERIFICATION_USER_DOCUMENTATION_FORM_FORM_FIELDS_ADDRESS_LABEL")]
                        selectedIndex: WalletViewModel.isMethodEmail ? 0 : 1
                        onPicked: index => root.flow.selectEmailMethod(index === 0)
                    }
                    Text {
                        visible: WalletViewModel.isMethodEmail
                        text: root.tr("WITHDRAWALS_FORM_MAIL_INFO")
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        Layout.fillWidth: true
                        color: KitColors.or(Theme.inactiveTextColor, "grey")
                    }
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
                TransferStep {
                    stepId: "email"
                    titleKey: "form_fields_email_label"
                    presentSteps: root.presentSteps
                    activeSteps: root.activeSteps
                    Layout.fillWidth: true
                    WalletField {
                        objectName: "emailField"
                        hintKey: "withdrawal_email"
                        inputMethodHints: Qt.ImhEmailCharactersOnly
                        value: WalletViewModel.emailText
                        onEdited: text => WalletViewModel.assignEmail(text)
                    }
                    Text {
                        visible: root.flow.emailError.length > 0
                        text: root.flow.emailError
                        textFormat: Text.PlainText
                        color: KitColors.or(Theme.errorTextColor, "red")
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
                    titleKey: "destination"
                    presentSteps: root.presentSteps
                    activeSteps: root.activeSteps
                    Layout.fillWidth: true
                    WalletChoice {
                        objectName: "addressChoice"
                        Layout.fillWidth: true
                        visible: root.flow.addressLabels.length > 0
                        accessibleName: root.tr("destination")
                        items: root.flow.addressLabels
                        selectedIndex: root.flow.addressIndex
                        onPicked: index => root.flow.pickAddress(index)
                        onCleared: root.flow.clearAddress()
                    }
                    RowLayout {
                        visible: root.flow.showAddressField
                        WalletField {
                            objectName: "addressField"
                            hintKey: "withdrawal_address"
                            value: WalletViewModel.addressText
                            validator: RegularExpressionValidator { regularExpression: /\S*/ }
                            onEdited: text => WalletViewModel.assignAddress(text)
                        }
                        WalletLink {
                            objectName: "scanLink"
                            key: "SCAN"
                            onActivated: root.flow.openScanner()
                        }
                        StepCheck {
                            valid: WalletViewModel.addressText.trim().length >= 3
                        }
                    }
                    WalletLink {
                        objectName: "manageBookLink"
                        visible: root.flow.showManageLink
                        key: "manage_address_book"
                        onActivated: root.flow.openAddressBook()
                    }
                    Text {
                        objectName: "addressError"
                        visible: root.flow.addressError.length > 0
                        text: root.flow.addressError
                        textFormat: Text.PlainText
                        color: KitColors.or(Theme.errorTextColor, "red")
                    }
                }
                TransferStep {
                    stepId: "tag"
                    titleKey: "TAG_OPTIONAL"
                    presentSteps: root.presentSteps
                    // Ticking "no tag" greys the step and keeps its content.
                    activeSteps: root.activeSteps.concat(["tag"])
                    Layout.fillWidth: true
                    CheckBox {
                        id: noTagBox
                        objectName: "noTagBox"
                        text: root.tr("no_tag")
                        checked: WalletViewModel.noTag
                        Accessible.name: text
                        onToggled: {
                            root.flow.requestNoTag(noTagBox.checked);
                            // The state decides: a declined question leaves the box unticked.
                            noTagBox.checked = Qt.binding(() => WalletViewModel.noTag);
                        }
                        contentItem: Text {
                            // Beside the box on either side: a mirrored box stands at the right.
                            leftPadding: noTagBox.mirrored ? 0 : noTagBox.indicator.width + 6
                            rightPadding: noTagBox.mirrored ? noTagBox.indicator.width + 6 : 0
                            text: noTagBox.text
                            textFormat: Text.PlainText
                            color: root.textColor
                            verticalAlignment: Text.AlignVCenter
                        }
                        FocusMark {
                            target: noTagBox
                        }
                    }
                    RowLayout {
                        WalletField {
                            objectName: "tagField"
                            accessibleName: root.tr("TAG_OPTIONAL")
                            enabled: !WalletViewModel.noTag
                            value: WalletViewModel.tagText
                            validator: RegularExpressionValidator { regularExpression: /[0-9]*\.?[0-9]*/ }
                            onEdited: text => WalletViewModel.assignTag(text)
                        }
                        StepCheck {
                            valid: WalletViewModel.tagText.length > 0 || WalletViewModel.noTag
                        }
                    }
                    StepWarning {
                        key: "WITHDRAWALS_FORM_DESTINATION_TAG_WARNING"
                    }
                }
                TransferStep {
                    stepId: "amount"
                    titleKey: "AMOUNT"
                    titlePrefix: root.flow.coinCode.length > 0 ? root.flow.coinCode + " " : ""
                    presentSteps: root.presentSteps
                    activeSteps: root.activeSteps
                    Layout.fillWidth: true
                    RowLayout {
                        WalletField {
                            objectName: "amountField"
                            hintKey: "enter_amount"
                            inputMethodHints: Qt.ImhFormattedNumbersOnly
                            value: WalletViewModel.amountText
                            validator: RegularExpressionValidator { regularExpression: /[0-9]*[.,]?[0-9]*/ }
                            onEdited: text => WalletViewModel.assignAmount(text.replace(",", "."))
                        }
                        BusyIndicator {
                            visible: WalletViewModel.isMaxLoading
                            running: visible
                            Layout.preferredWidth: 24
                            Layout.preferredHeight: 24
                        }
                        WalletLink {
                            objectName: "maxLink"
                            visible: !WalletViewModel.isMaxLoading
                            key: "CALCULATE_MAX"
                            capitalizeAll: true
                            onActivated: WalletViewModel.fillMaxAmount()
                        }
                        StepCheck {
                            valid: WalletViewModel.amountError.length === 0 && Number(WalletViewModel.amountText.replace(/,/g, "")) > 0
                        }
                    }
                    Text {
                        visible: WalletViewModel.amountError.length > 0
                        text: WalletViewModel.amountError
                        textFormat: Text.PlainText
                        color: KitColors.or(Theme.errorTextColor, "red")
                    }
                    Text {
                        objectName: "estimateText"
                        Layout.fillWidth: true
                        text: Translations.revision >= 0 ? Translations.tr("estimated_withdrawal_value", root.flow.estimateValues) : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: root.textColor
                    }
                    Button {
                        id: withdrawButton
                        objectName: "withdrawButton"
                        property bool busy: false
                        readonly property color fillColor: KitColors.or(Theme.highlightColor, "#3a8dde")
                        Layout.preferredWidth: Responsive.isMobile ? root.width * 0.5 : 240
                        enabled: root.flow.canWithdraw && !withdrawButton.busy
                        text: root.tr("WITHDRAWALS_BUTTON_TEXT")
                        Accessible.name: text
                        // Return and Enter press it as Space does, like the kit's own buttons.
                        Keys.onReturnPressed: event => { event.accepted = true; withdrawButton.clicked(); }
                        Keys.onEnterPressed: event => { event.accepted = true; withdrawButton.clicked(); }
                        onClicked: {
                            withdrawButton.busy = true;
                            root.flow.submitWithdrawal();
                        }
                        Connections {
                            target: flowState
                            function onWithdrawFinished() {
                                withdrawButton.busy = false;
                            }
                        }
                        contentItem: Text {
                            text: withdrawButton.busy ? "…" : withdrawButton.text
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            color: withdrawButton.enabled ? KitColors.readableOn(withdrawButton.fillColor, root.textColor)
                                                          : KitColors.or(Theme.inactiveColor, "grey")
                        }
                        background: Rectangle {
                            radius: 5
                            color: withdrawButton.fillColor
                            opacity: withdrawButton.enabled ? 1 : 0.4
                            border.width: withdrawButton.activeFocus ? 2 : 0
                            border.color: root.textColor
                        }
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
