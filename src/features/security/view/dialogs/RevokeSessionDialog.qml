pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Widgets
import Mirvex.Dialogs

// Confirms ending one signed-in session; confirm revokes it (the route's confirm work) and closes.
DialogFrame {
    id: root

    titleData: [
        DialogTitleRow {
            Layout.fillWidth: true
            icon: "loggedOut"
            text: "Revoke Session"
            translated: false
            divider: false
        }
    ]
    contentData: [
        NotFittedText {
            Layout.preferredWidth: root.contentWidth
            text: "Are you sure you want to revoke and logout of this session?"
            translated: false
            fontWeight: Font.Black
            maxLines: 4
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
            id: confirmAction
            objectName: "confirmAction"
            text: "confirm_text"
            busyConfirm: true
            action: () => {
                if (root.route)
                    root.route.confirm();
            }
        }
    ]
}
