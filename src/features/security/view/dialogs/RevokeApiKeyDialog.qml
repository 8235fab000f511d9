pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// Confirms deleting an API key. Delete has the security code mailed and closes without a value.
DialogFrame {
    id: root

    titleData: [
        DialogTitleRow {
            Layout.fillWidth: true
            icon: "revokeApiKey"
            text: "DEVELOPERS_TOKENS_POPUP_DELETE_TITLE"
            color: Theme.inactiveTextColor
        }
    ]
    contentData: [
        NotFittedText {
            Layout.preferredWidth: root.contentWidth
            text: "DEVELOPERS_TOKENS_POPUP_DELETE_TEXT"
            color: Theme.inactiveTextColor
            maxLines: 8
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
            id: deleteAction
            objectName: "deleteAction"
            text: "DEVELOPERS_TOKENS_POPUP_DELETE"
            busyConfirm: true
            action: () => {
                if (root.route)
                    root.route.confirm();
            }
        }
    ]
}
