pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Wallet

// Looks up a deposit that the history does not show yet: transaction id, coin, network, address and tag.
DialogFrame {
    id: root

    objectName: "depositStatusDialog"
    accessibleName: titleText.shownText

    DepositStatusForm {
        id: form
    }
    function tr(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key;
    }

    titleData: [
        BaseText {
            id: titleText
            Layout.fillWidth: true
            text: "DEPOSIT_STATUS_CHECK_DEPOSIT_STATUS"
            textStyleType: TextStyleTypes.LargeBody
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            NotFittedText {
                Layout.fillWidth: true
                text: "DEPOSIT_STATUS_STATUS_DESCRIPTION"
                textAlign: "left"
                maxLines: 5
            }
            NotFittedText {
                text: "DEPOSIT_STATUS_TRANSACTION_ID"
                textAlign: "left"
            }
            WalletField {
                objectName: "transactionIdField"
                Layout.fillWidth: true
                hintKey: "DEPOSIT_STATUS_SEARCH_FIELD_LABEL"
                onEdited: text => form.setTransactionId(text)
            }
            NotFittedText {
                text: "COINS"
                textAlign: "left"
            }
            WalletChoice {
                objectName: "coinChoice"
                Layout.fillWidth: true
                accessibleName: root.tr("COINS")
                showCheck: false
                clearable: false
                items: form.coinEntries
                selectedIndex: form.coinIndex
                onPicked: index => form.selectCoin(index)
            }
            NotFittedText {
                visible: form.networkLabels.length > 0
                text: "WITHDRAWALS_FORM_NETWORK_LABEL"
                textAlign: "left"
            }
            WalletChoice {
                objectName: "networkChoice"
                visible: form.networkLabels.length > 0
                Layout.fillWidth: true
                accessibleName: root.tr("WITHDRAWALS_FORM_NETWORK_LABEL")
                showCheck: false
                clearable: false
                items: form.networkLabels
                selectedIndex: form.networkIndex
                onPicked: index => form.selectNetwork(index)
            }
            NotFittedText {
                text: "USER_VERIFICATION_USER_DOCUMENTATION_FORM_FORM_FIELDS_ADDRESS_LABEL"
                textAlign: "left"
            }
            WalletField {
                objectName: "addressField"
                Layout.fillWidth: true
                hintKey: "DEPOSIT_STATUS_ADDRESS_FIELD_LABEL"
                onEdited: text => form.setAddress(text)
            }
            NotFittedText {
                visible: form.needsTag
                text: "TAG_OPTIONAL"
                textAlign: "left"
            }
            WalletField {
                objectName: "tagField"
                visible: form.needsTag
                Layout.fillWidth: true
                hintKey: "PASTE_YOUR_TAG"
                validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                onEdited: text => form.setTag(text)
            }
            Text {
                objectName: "checkError"
                visible: form.checkError.length > 0
                Layout.fillWidth: true
                text: form.checkError
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                color: KitColors.or(Theme.errorTextColor, "red")
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "backAction"
            text: "back_text"
            action: () => {
                if (DialogViewModel.isCompleted && root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            objectName: "submitAction"
            text: "SUBMIT"
            busyConfirm: true
            enabled: form.isActive
            action: () => {
                if (form.isActive && root.route)
                    root.route.confirm(true);
            }
        }
    ]
}
