pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Wallet

// The national-currency deposit: a bank transfer in two steps (amount, then the exchange's account and the
// transaction id), or in the Orun edition a card payment through the gateway, with payment ids for large IRT
// deposits on a second tab.
FiatPageFrame {
    id: root

    readonly property FiatTransferState flow: flowState
    readonly property color errorColor: KitColors.or(Theme.errorTextColor, "red")
    readonly property bool gatewayView: !flowState.isIrt || flowState.titleTabIndex === 0

    objectName: "receiveCoinScreen"
    fiat: flowState
    deposit: true

    FiatTransferState {
        id: flowState
    }

    component FiatText: Text {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: root.textColor
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    component ReadOnlyRow: GridLayout {
        id: readOnly
        property string labelKey
        property string value
        columns: Responsive.isMobile ? 1 : 2
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: root.tr(readOnly.labelKey, [])
            textFormat: Text.PlainText
            color: root.textColor
        }
        WalletField {
            objectName: readOnly.objectName + "Field"
            value: readOnly.value
            readOnly: true
            accessibleName: root.tr(readOnly.labelKey, [])
        }
    }

    FiatUnverified {
        visible: !flowState.allowed
        Layout.fillWidth: true
    }

    // --- bank transfer, step 1
    ColumnLayout {
        objectName: "bankStepOne"
        visible: flowState.allowed && !flowState.secondStep && !flowState.orun
        Layout.fillWidth: true
        spacing: 12
        // The bank-account step of verification, as its tile shows it there: the deposit is from that account.
        Rectangle {
            objectName: "bankStepTile"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.max(tileColumn.implicitWidth + 2 * Responsive.responsiveSize,
                                            Responsive.isMobile ? root.width * 0.5 : 180)
            implicitHeight: tileColumn.implicitHeight + 2 * Responsive.responsiveSize * (Responsive.isMobile ? 1.5 : 2)
            radius: 5
            color: "transparent"
            border.width: 1
            border.color: root.textColor
            Accessible.role: Accessible.StaticText
            Accessible.name: root.tr("USER_VERIFICATION_TITLE_BANK", [])
            ColumnLayout {
                id: tileColumn
                anchors.centerIn: parent
                spacing: Responsive.responsiveSize
                BaseImage {
                    Layout.alignment: Qt.AlignHCenter
                    path: IconKeys.revision >= 0 ? IconKeys.named("verificationBank") : ""
                    widthFactor: Responsive.isMobile ? 9 : 6
                    color: root.textColor
                }
                BaseText {
                    Layout.alignment: Qt.AlignHCenter
                    text: "USER_VERIFICATION_TITLE_BANK"
                    textStyleType: Responsive.isMobile ? TextStyleTypes.SmallBody : TextStyleTypes.MediumBody
                    color: root.textColor
                }
            }
        }
        FiatText {
            text: root.tr("DEPOSIT_HOME_NOTE", [])
            maximumLineCount: 4
        }
        FiatText {
            objectName: "minLine"
            text: flowState.minText
        }
        FiatText {
            objectName: "maxLine"
            text: flowState.maxText
        }
        FiatText {
            objectName: "feeLine"
            textFormat: Text.StyledText
            text: "<b>" + root.tr("FEE_LABEL", []).replace(/</g, "&lt;") + ":</b> " + flowState.feeText.replace(/</g, "&lt;")
            Accessible.name: root.tr("FEE_LABEL", []) + ": " + flowState.feeText
        }
        GridLayout {
            columns: Responsive.isMobile ? 1 : 2
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: root.tr("AMOUNT_LABEL", [])
                textFormat: Text.PlainText
                color: root.textColor
            }
            WalletField {
                id: dopAmount
                property bool touched: false
                objectName: "depositAmountField"
                hintKey: "AMOUNT_LABEL"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                validator: RegularExpressionValidator { regularExpression: /[0-9]*[.,]?[0-9]*/ }
                onEdited: text => {
                    dopAmount.touched = true;
                    flowState.setAmount(text.replace(",", "."));
                }
            }
        }
        Text {
            objectName: "depositAmountError"
            visible: dopAmount.touched && flowState.amountError.length > 0
            Layout.alignment: Qt.AlignRight
            text: flowState.amountError
            textFormat: Text.PlainText
            color: root.errorColor
        }
    }

    // --- bank transfer, step 2
    ColumnLayout {
        objectName: "bankStepTwo"
        visible: flowState.allowed && flowState.secondStep
        Layout.fillWidth: true
        spacing: 12
        FiatText {
            text: root.tr("DEPOSIT_BANK_TEXT", [])
            maximumLineCount: 4
        }
        WalletChoice {
            objectName: "exchangeAccount"
            Layout.fillWidth: true
            items: flowState.exchangeAccounts
            selectedIndex: flowState.exchangeAccountIndex
            boxEnabled: flowState.exchangeAccounts.length > 0
            clearable: false
            showCheck: false
            accessibleName: root.tr("DEPOSIT_BANK_TEXT", [])
            onPicked: index => flowState.pickExchangeAccount(index)
        }
        FiatDetailRows {
            objectName: "exchangeAccountRows"
            Layout.fillWidth: true
            rows: flowState.exchangeAccountRows
        }
        FiatText {
            text: root.tr("DEPOSIT_TXID_NOTE", [])
            maximumLineCount: 6
        }
        RowLayout {
            Layout.fillWidth: true
            BaseImage {
                Layout.preferredWidth: implicitWidth
                Layout.preferredHeight: implicitHeight
                Layout.alignment: Qt.AlignTop
                path: IconKeys.revision >= 0 ? IconKeys.named("riskManageWarning") : ""
                color: root.errorColor
                heightFactor: 2.5
            }
            FiatText {
                text: root.tr("DEPOSIT_FEE_NOTE", [])
                color: root.errorColor
                maximumLineCount: 5
            }
        }
        GridLayout {
            columns: Responsive.isMobile ? 1 : 2
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: root.tr("TRANSACTION_ID_LABEL", [])
                textFormat: Text.PlainText
                color: root.textColor
            }
            WalletField {
                objectName: "transactionIdField"
                hintKey: "TRANSACTION_ID_LABEL"
                value: flowState.transactionId
                onEdited: text => flowState.setTransactionId(text)
            }
        }
        ReadOnlyRow {
            objectName: "stepTwoAmount"
            labelKey: "AMOUNT_LABEL"
            value: flowState.amountText
        }
        ReadOnlyRow {
            objectName: "stepTwoFee"
            labelKey: "FEE_LABEL"
            value: flowState.feeText
        }
    }

    // --- gateway (Orun)
    ColumnLayout {
        objectName: "gatewayForm"
        visible: flowState.allowed && flowState.orun && !flowState.secondStep
        Layout.fillWidth: true
        spacing: 12
        FiatTabs {
            objectName: "titleTabs"
            visible: flowState.isIrt
            texts: flowState.titleTabs
            selectedIndex: flowState.titleTabIndex
            accessibleName: flowState.coinFullname
            onPicked: index => flowState.setTitleTab(index)
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: KitColors.or(Theme.inactiveTextColor, "grey")
        }
        FiatText {
            objectName: "gatewayNote"
            text: flowState.gatewayNote
            maximumLineCount: 4
            color: Qt.alpha(KitColors.or(Theme.inactiveTextColor, "grey"), 0.5)
        }
        ColumnLayout {
            objectName: "gatewayDeposit"
            visible: root.gatewayView
            Layout.fillWidth: true
            spacing: 12
            Text {
                text: "Choose Card From List"
                textFormat: Text.PlainText
                color: root.textColor
            }
            WalletChoice {
                objectName: "cardChoice"
                Layout.fillWidth: true
                items: flowState.cardLabels
                selectedIndex: flowState.cardIndex
                clearable: false
                showCheck: false
                accessibleName: "Choose Card From List"
                onPicked: index => flowState.pickCard(index)
            }
            WalletLink {
                objectName: "addCardLink"
                Layout.alignment: Qt.AlignRight
                key: "Add New Card"
                translated: false
                color: "#D94B73"
                onActivated: flowState.addNewCard()
            }
            Text {
                objectName: "gatewayAmountTitle"
                text: flowState.gatewayAmountTitle
                textFormat: Text.PlainText
                color: root.textColor
            }
            WalletField {
                id: gatewayAmount
                property bool touched: false
                objectName: "gatewayAmountField"
                placeholderText: "Amount"
                accessibleName: flowState.gatewayAmountTitle
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                validator: RegularExpressionValidator { regularExpression: /[0-9]*[.,]?[0-9]{0,10}/ }
                onEdited: text => {
                    gatewayAmount.touched = true;
                    flowState.setAmount(text.replace(",", "."));
                }
            }
            Text {
                objectName: "gatewayAmountError"
                visible: gatewayAmount.touched && flowState.amountError.length > 0
                text: flowState.amountError
                textFormat: Text.PlainText
                color: root.errorColor
            }
            Text {
                visible: flowState.amountText.length > 0
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: flowState.amountText + " " + flowState.coinFullname.toUpperCase()
                textFormat: Text.PlainText
                color: Qt.alpha(KitColors.or(Theme.inactiveTextColor, "grey"), 0.5)
            }
        }
        PaymentIdPane {
            visible: !root.gatewayView && flowState.paymentIdsOffered
            Layout.fillWidth: true
            fiat: flowState
            // Shown again, it opens on its first provider.
            onVisibleChanged: {
                if (!visible)
                    flowState.resetProviderTab();
            }
        }
        Text {
            objectName: "adsText"
            visible: !root.gatewayView && !flowState.paymentIdsOffered
            text: "ADS"
            textFormat: Text.PlainText
            color: root.textColor
        }
    }

    actions: [
        FiatButton {
            objectName: "verificationButton"
            visible: !flowState.allowed && !(flowState.isIrt && flowState.titleTabIndex === 1)
            key: "USER_VERIFICATION_GOTO_VERIFICATION"
            onRun: flowState.goToVerification()
        },
        FiatButton {
            id: nextButton
            objectName: "nextButton"
            visible: flowState.allowed && !flowState.secondStep && !(flowState.orun && flowState.isIrt && flowState.titleTabIndex === 1)
            key: flowState.orun ? "To Payment Gate" : "FIAT_REVIEW_DEPOSIT_PROCEED"
            translate: !flowState.orun
            enabled: flowState.nextEnabled && !nextButton.busy
            onRun: {
                if (!flowState.orun) {
                    flowState.next();
                    return;
                }
                nextButton.busy = true;
                flowState.openGatewayReview();
            }
        },
        FiatButton {
            objectName: "backButton"
            visible: flowState.allowed && flowState.secondStep
            key: "BACK"
            onRun: flowState.back()
        },
        FiatButton {
            id: proceedButton
            objectName: "proceedButton"
            visible: flowState.allowed && flowState.secondStep
            key: "FIAT_REVIEW_DEPOSIT_PROCEED"
            enabled: flowState.proceedEnabled && !proceedButton.busy
            onRun: {
                proceedButton.busy = true;
                flowState.openDepositReview();
            }
        },
        Connections {
            target: flowState
            function onReviewFinished() {
                nextButton.busy = false;
                proceedButton.busy = false;
            }
        }
    ]
}
