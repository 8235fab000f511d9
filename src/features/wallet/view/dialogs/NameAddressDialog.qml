pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Wallet

// The second step of adding a book entry: its label.
DialogFrame {
    id: root

    objectName: "nameAddressDialog"
    accessibleName: titleText.shownText

    titleData: [
        ColumnLayout {
            Layout.fillWidth: true
            BaseText {
                id: titleText
                Layout.fillWidth: true
                text: "address_name_address_title"
                textAlign: "left"
                textStyleType: TextStyleTypes.MediumTitle
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "address_name_address_description"
                textAlign: "left"
                maxLines: 4
            }
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.sizedHeight(Responsive.Low)
            NotFittedText {
                Layout.fillWidth: true
                text: "address_name_address_field_label"
                textAlign: "left"
            }
            WalletField {
                objectName: "labelField"
                Layout.fillWidth: true
                hintKey: "address_name_address_field_hint"
                value: AddressBookViewModel.newLabel
                focus: true
                onEdited: text => AddressBookViewModel.assignLabel(text)
            }
            Text {
                visible: AddressBookViewModel.newLabel.length > 0 && !AddressBookViewModel.labelValid
                text: "Please enter a valid label"
                color: KitColors.or(Theme.errorTextColor, "red")
                textFormat: Text.PlainText
            }
            AddressDetailColumn {
                Layout.fillWidth: true
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "backAction"
            text: "BACK"
            action: () => {
                if (DialogViewModel.isCompleted && root.route)
                    root.route.close("back");
            }
        },
        DialogAction {
            objectName: "nextAction"
            text: "stake_next"
            enabled: AddressBookViewModel.labelValid
            action: () => {
                if (AddressBookViewModel.labelValid && root.route)
                    root.route.close(true);
            }
        }
    ]
}
