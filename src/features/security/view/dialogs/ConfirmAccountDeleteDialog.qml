pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// The gate before deleting the account: delete is enabled only while the field holds the exact phrase.
DialogFrame {
    id: root

    titleData: [
        BaseText {
            objectName: "titleText"
            Layout.fillWidth: true
            text: "delete_account"
            color: Theme.errorTextColor
            textStyleType: TextStyleTypes.LargeTitle
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.preferredWidth: root.contentWidth
            spacing: Responsive.sizedHeight(Responsive.Low)
            NotFittedText {
                Layout.fillWidth: true
                text: "delete_account_info"
                textAlign: "left"
                maxLines: 5
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "confirm_account_delete"
                textAlign: "left"
                maxLines: 5
            }
            CustomTextFormField {
                objectName: "confirmField"
                Layout.fillWidth: true
                autofocus: true
                accessibleName: Translations.revision >= 0 ? Translations.tr("confirm_account_delete") : ""
                onChanged: text => DialogViewModel.setIsActive(text === "I UNDERSTAND")
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "cancelAction"
            text: "CANCEL"
            action: () => {
                if (DialogViewModel.isCompleted && root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            id: deleteAction
            objectName: "deleteAction"
            text: "DEVELOPERS_TOKENS_POPUP_DELETE"
            confirmBgColor: Theme.errorColor
            enabled: DialogViewModel.isActive
            busyConfirm: true
            action: () => {
                if (!root.route)
                    return;
                DialogViewModel.setIsActive(false);
                root.route.confirm();
            }
        }
    ]
}
