pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Widgets
import Mirvex.Dialogs

// A dialog kind with a busy confirm whose work stays pending until the test settles it.
DialogFrame {
    id: root
    objectName: "busyKind"

    property int runs: 0
    property var pending: null
    property int actions: 1

    function resolvePending() {
        if (root.pending)
            root.pending.resolve();
    }
    function rejectPending() {
        if (root.pending)
            root.pending.reject(new Error("failed on purpose"));
    }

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
                root.runs += 1;
                return new Promise((resolve, reject) => {
                    root.pending = { resolve: resolve, reject: reject };
                });
            }
        }
    ]
}
