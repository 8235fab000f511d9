pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Wallet

// The national-currency withdrawal: one of the user's verified bank accounts, the amount and the plug-in's fee
// (per transfer method for DOP). The review and the request are the withdrawal flow's.
FiatPageFrame {
    id: root

    readonly property FiatTransferState flow: flowState
    readonly property color errorColor: KitColors.or(Theme.errorTextColor, "red")
    readonly property bool accountChosen: flowState.withdrawAccountIndex >= 0

    objectName: "sendCoinScreen"
    fiat: flowState
    deposit: false

    FiatTransferState {
        id: flowState
    }

    component AmountRow: ColumnLayout {
        id: amountRow
        property bool touched: false
        Layout.fillWidth: true
        spacing: 6
        GridLayout {
            Layout.fillWidth: true
            columns: Responsive.isMobile ? 1 : 2
            Text {
                Layout.fillWidth: true
                text: flowState.orun ? "Toman Amount" : root.tr("WITHDRAWALS_FORM_AMOUNT_LABEL", [flowState.coinFullname])
                textFormat: Text.PlainText
                color: root.textColor
            }
            RowLayout {
                WalletField {
                    objectName: "withdrawAmountField"
                    value: flowState.withdrawAmountText
                    placeholderText: root.tr("WITHDRAWALS_FORM_AMOUNT_PLACEHOLDER", [flowState.coinFullname])
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    validator: RegularExpressionValidator { regularExpression: /[0-9]*[.,]?[0-9]*/ }
                    onEdited: text => {
                        amountRow.touched = true;
                        flowState.setWithdrawAmount(text.replace(",", "."));
                    }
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
                    onActivated: flowState.fillMax()
                }
            }
        }
        Text {
            objectName: "withdrawAmountError"
            visible: flowState.withdrawAmountError.length > 0
            Layout.alignment: Qt.AlignRight
            text: flowState.withdrawAmountError
            textFormat: Text.PlainText
            color: root.errorColor
        }
    }
    component FeeRow: GridLayout {
        columns: Responsive.isMobile ? 1 : 2
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: root.tr("WITHDRAWAL_FEE", [])
            textFormat: Text.PlainText
            color: root.textColor
        }
        WalletField {
            objectName: "withdrawFeeField"
            value: flowState.withdrawFeeText
            readOnly: true
            accessibleName: root.tr("WITHDRAWAL_FEE", []) + " " + flowState.withdrawFeeText
        }
    }

    FiatUnverified {
        visible: !flowState.allowed
        Layout.fillWidth: true
    }

    // --- bank transfer editions
    ColumnLayout {
        objectName: "standardForm"
        visible: flowState.allowed && !flowState.orun
        Layout.fillWidth: true
        spacing: 12
        Text {
            Layout.fillWidth: true
            text: root.tr("WITHDRAW_NOTE", [])
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            maximumLineCount: 4
            color: root.textColor
        }
        RowLayout {
            objectName: "methodRow"
            visible: flowState.isDop
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: root.tr("WITHDRAWAL_TYPE", [])
                textFormat: Text.PlainText
                color: root.textColor
            }
            Repeater {
                model: ["ach", "lbtr"]
                delegate: RadioButton {
                    id: radio
                    required property string modelData
                    required property int index
                    objectName: "method_" + radio.modelData
                    checked: flowState.dopMethod === radio.index
                    text: radio.modelData.toUpperCase()
                    scale: 0.86
                    activeFocusOnTab: true
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: radio.text
                    onToggled: flowState.setDopMethod(radio.index)
                    contentItem: Text {
                        // Beside the mark on either side: a mirrored mark stands at the right.
                        leftPadding: radio.mirrored ? 0 : radio.indicator.width + 6
                        rightPadding: radio.mirrored ? radio.indicator.width + 6 : 0
                        text: radio.text
                        textFormat: Text.PlainText
                        verticalAlignment: Text.AlignVCenter
                        color: root.textColor
                    }
                    FocusMark {
                        target: radio
                    }
                }
            }
        }
        GridLayout {
            columns: Responsive.isMobile ? 1 : 2
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: root.tr("USER_VERIFICATION_TITLE_BANK", [])
                textFormat: Text.PlainText
                color: root.textColor
            }
            WalletChoice {
                objectName: "withdrawAccount"
                emptyText: "Select a bank"
                items: flowState.withdrawAccounts
                selectedIndex: flowState.withdrawAccountIndex
                boxEnabled: flowState.withdrawAccounts.length > 0
                clearable: false
                showCheck: false
                accessibleName: root.tr("USER_VERIFICATION_TITLE_BANK", [])
                onPicked: index => flowState.pickWithdrawAccount(index)
            }
        }
        ColumnLayout {
            objectName: "accountDetails"
            visible: root.accountChosen
            Layout.fillWidth: true
            spacing: 12
            FiatDetailRows {
                Layout.fillWidth: true
                rows: flowState.withdrawAccountRows
                alignRight: !Responsive.isMobile
            }
            AmountRow {}
            FeeRow {}
        }
    }

    // --- gateway edition
    ColumnLayout {
        objectName: "orunForm"
        visible: flowState.allowed && flowState.orun
        Layout.fillWidth: true
        spacing: 12
        AmountRow {}
        GridLayout {
            columns: Responsive.isMobile ? 1 : 2
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: "Choose Bank Account"
                textFormat: Text.PlainText
                color: root.textColor
            }
            WalletChoice {
                objectName: "orunAccount"
                items: flowState.withdrawAccounts
                selectedIndex: flowState.withdrawAccountIndex
                clearable: false
                showCheck: false
                accessibleName: "Choose Bank Account"
                onPicked: index => flowState.pickWithdrawAccount(index)
            }
        }
        WalletLink {
            objectName: "addCardLink"
            Layout.alignment: Qt.AlignRight
            key: "Add New Card"
            translated: false
            color: "#D94B73"
            onActivated: flowState.addNewCard()
        }
        FeeRow {}
    }

    actions: [
        FiatButton {
            objectName: "verificationButton"
            visible: !flowState.allowed
            key: "USER_VERIFICATION_GOTO_VERIFICATION"
            onRun: flowState.goToVerification()
        },
        FiatButton {
            id: withdrawButton
            objectName: "withdrawButton"
            visible: flowState.allowed
            key: "WITHDRAWALS_BUTTON_TEXT"
            enabled: flowState.canWithdraw && !withdrawButton.busy
            onRun: {
                withdrawButton.busy = true;
                flowState.submitWithdrawal();
            }
        },
        Connections {
            target: flowState
            function onWithdrawFinished() {
                withdrawButton.busy = false;
            }
        }
    ]
}
