pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Wallet

// The first step of adding a book entry: asset, network, address and, for a coin that needs one, the tag.
DialogFrame {
    id: root

    objectName: "addWithdrawalAddressDialog"
    accessibleName: titleText.shownText

    TransferScreenState {
        id: coins
    }

    titleData: [
        ColumnLayout {
            Layout.fillWidth: true
            BaseText {
                id: titleText
                Layout.fillWidth: true
                text: "address_add_withdrawal_address"
                textAlign: "left"
                textStyleType: TextStyleTypes.MediumTitle
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "address_add_withdrawal_address_description"
                textAlign: "left"
                maxLines: 4
            }
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.sizedHeight(Responsive.Low)
            readonly property var steps: AddressBookViewModel.isTagActive ? ["asset", "network", "address", "tag"]
                                                                          : ["asset", "network", "address"]
            readonly property var active: {
                const out = ["asset"];
                if (AddressBookViewModel.newCoinCode.length > 0 && coins.coinAllowsWithdrawal(AddressBookViewModel.newCoinCode))
                    out.push("network");
                if (AddressBookViewModel.newCoinCode.length > 0 && AddressBookViewModel.hasNewNetwork
                        && coins.coinAllowsWithdrawal(AddressBookViewModel.newCoinCode))
                    out.push("address", "tag");
                return out;
            }
            id: steps
            TransferStep {
                stepId: "asset"
                titleKey: "select_asset"
                presentSteps: steps.steps
                activeSteps: steps.active
                Layout.fillWidth: true
                WalletChoice {
                    objectName: "bookCoin"
                    Layout.fillWidth: true
                    accessibleName: Translations.revision >= 0 ? Translations.tr("select_asset") : ""
                    items: coins.coinLabels
                    selectedIndex: coins.coinIndexOf(AddressBookViewModel.newCoinCode)
                    onPicked: index => AddressBookViewModel.selectCoinByCode(coins.coinCodeAt(index))
                    onCleared: AddressBookViewModel.clearCoinSelection()
                }
            }
            TransferStep {
                stepId: "network"
                titleKey: "select_network"
                presentSteps: steps.steps
                activeSteps: steps.active
                Layout.fillWidth: true
                WalletChoice {
                    objectName: "bookNetwork"
                    Layout.fillWidth: true
                    accessibleName: Translations.revision >= 0 ? Translations.tr("select_network") : ""
                    readonly property var keys: coins.networkKeysOf(AddressBookViewModel.newCoinCode)
                    items: coins.networkLabelsOf(AddressBookViewModel.newCoinCode)
                    selectedIndex: keys.indexOf(AddressBookViewModel.newNetwork)
                    boxEnabled: keys.length > 1
                    clearable: keys.length > 1
                    onPicked: index => AddressBookViewModel.selectNetwork(keys[index])
                    onCleared: AddressBookViewModel.clearNetwork()
                }
            }
            TransferStep {
                stepId: "address"
                titleKey: "USER_VERIFICATION_USER_DOCUMENTATION_FORM_FORM_FIELDS_ADDRESS_LABEL"
                presentSteps: steps.steps
                activeSteps: steps.active
                Layout.fillWidth: true
                RowLayout {
                    WalletField {
                        objectName: "bookAddress"
                        hintKey: "withdrawal_address"
                        value: AddressBookViewModel.newAddress
                        validator: RegularExpressionValidator { regularExpression: /\S*/ }
                        onEdited: text => AddressBookViewModel.assignAddress(text)
                    }
                    StepCheck {
                        valid: AddressBookViewModel.newAddress.trim().length >= 3
                    }
                }
                Text {
                    visible: AddressBookViewModel.newAddress.length > 0 && AddressBookViewModel.newAddress.trim().length < 3
                    text: "Must be longer than or equal to 3 characters"
                    color: KitColors.or(Theme.errorColor, "red")
                    textFormat: Text.PlainText
                }
            }
            TransferStep {
                stepId: "tag"
                titleKey: "TAG_OPTIONAL"
                presentSteps: steps.steps
                activeSteps: steps.active
                Layout.fillWidth: true
                RowLayout {
                    WalletField {
                        objectName: "bookTag"
                        accessibleName: Translations.revision >= 0 ? Translations.tr("TAG_OPTIONAL") : ""
                        value: AddressBookViewModel.newTag
                        validator: RegularExpressionValidator { regularExpression: /[0-9]*\.?[0-9]*/ }
                        onEdited: text => AddressBookViewModel.assignTag(text)
                    }
                    StepCheck {
                        valid: AddressBookViewModel.newTag.length > 0
                    }
                }
                NotFittedText {
                    Layout.fillWidth: true
                    text: "WITHDRAWALS_FORM_DESTINATION_TAG_WARNING"
                    color: "orange"
                    textAlign: "left"
                    maxLines: 5
                }
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "backAction"
            text: "BACK"
            action: () => {
                if (DialogViewModel.isCompleted && root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            objectName: "nextAction"
            text: "stake_next"
            enabled: AddressBookViewModel.canCreateAddress
            action: () => {
                if (AddressBookViewModel.canCreateAddress && root.route)
                    root.route.close(true);
            }
        }
    ]
}
