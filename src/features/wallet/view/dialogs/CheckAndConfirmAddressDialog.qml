pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Wallet

// The last step of adding a book entry: the entry as it will be saved, and the save.
DialogFrame {
    id: root

    objectName: "checkAndConfirmAddressDialog"
    accessibleName: titleText.shownText

    titleData: [
        ColumnLayout {
            Layout.fillWidth: true
            BaseText {
                id: titleText
                Layout.fillWidth: true
                text: "address_check_confirm_title"
                textAlign: "left"
                textStyleType: TextStyleTypes.MediumTitle
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "address_check_confirm_description"
                textAlign: "left"
                maxLines: 4
            }
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.sizedHeight(Responsive.Low)
            Text {
                Layout.fillWidth: true
                text: Translations.revision >= 0 ? Translations.tr("address_check_confirm_name", [AddressBookViewModel.newLabel]) : ""
                textFormat: Text.PlainText
                color: KitColors.or(Theme.textColor, "white")
            }
            AddressDetailColumn {
                Layout.fillWidth: true
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "address_check_confirm_address_warning"
                color: KitColors.or(Theme.pendingCautionColor, "orange")
                textAlign: "left"
                maxLines: 5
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
            objectName: "confirmAction"
            text: "confirm_text"
            busyConfirm: true
            action: () => {
                if (root.route)
                    root.route.confirm(true);
            }
        }
    ]
}
