pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Widgets
import Mirvex.Dialogs

// A dialog kind with a busy confirm: the route's confirm work, which the test holds, then a close with "confirmed".
DialogFrame {
    id: root
    objectName: "busyKind"

    property int actions: 1

    titleData: [
        BaseText {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            text: "Busy"
            translated: false
        }
    ]
    actionData: [
        DialogAction {
            objectName: "secondAction"
            visible: root.actions > 1
            text: "Other"
            translated: false
        },
        DialogAction {
            objectName: "confirmAction"
            visible: root.actions > 0
            busyConfirm: true
            text: "Confirm"
            translated: false
            action: () => {
                if (root.route)
                    root.route.confirm("confirmed");
            }
        }
    ]
}
