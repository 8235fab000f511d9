pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// One action of a dialog. A press runs `action` (a function; it may return a Promise or a thenable) once: further
// presses are ignored until it has ended, whichever way it ends; a failed run leaves the button usable again. With `busyConfirm` the run marks the app-wide
// dialog state busy until it ends. Alone in its row the button keeps its own width; beside others every action
// takes an equal share.
Item {
    id: root

    property var action: null
    property string text
    property bool translated: true
    property var confirmBgColor: undefined
    property bool busyConfirm: false

    property bool pressedFlag: false
    readonly property int count: root.parent ? root.parent.visibleChildren.length : 1
    readonly property bool alone: root.count <= 1
    readonly property real rowWidth: root.parent ? root.parent.width : 0
    readonly property real gap: Responsive.sizedWidth(Responsive.ExtremeLow)
    // Worked out from the row's width rather than by the layout, so that the button has its width from the start.
    readonly property real shareWidth: root.alone ? Math.min(Responsive.responsiveWidth(70), root.rowWidth)
                                                  : Math.max(0, (root.rowWidth - root.gap * (root.count - 1)) / root.count)
    readonly property Item actionButton: button
    // The filled style of dialog actions: the given colour, else the highlight colour; corners of 3.
    readonly property buttonStyle buttonStyle: ButtonStyles.elevated(
        KitColors.or(root.confirmBgColor, KitColors.or(Theme.highlightColor, "#0066b4")), { borderRadius: 3 })

    Layout.alignment: Qt.AlignHCenter
    Layout.fillWidth: true
    Layout.preferredWidth: root.shareWidth
    Layout.maximumWidth: root.shareWidth
    implicitHeight: button.implicitHeight
    implicitWidth: button.implicitWidth

    // A Promise that settles as the action's result does: it rejects when the work failed, so that a dialog
    // that closes after its confirm stays open. The result may be a Promise, a thenable, or a completer from C++
    // (done, failed, completed()).
    function settle(result: var): var {
        if (result === null || result === undefined)
            return Promise.resolve();
        if (typeof result.done === "boolean" && result.completed !== undefined) {
            return new Promise((resolve, reject) => {
                const end = () => result.failed ? reject(new Error("the confirm work failed")) : resolve();
                if (result.done)
                    end();
                else
                    result.completed.connect(end);
            });
        }
        if (typeof result.then !== "function")
            return Promise.resolve();
        if (result instanceof Promise)
            return result;
        // A C++ task: its then() takes one callback and runs it when the task has ended.
        return new Promise(resolve => result.then(() => resolve()));
    }

    function press() {
        if (root.pressedFlag)
            return undefined;
        root.pressedFlag = true;
        let completer = null;
        if (root.busyConfirm) {
            completer = DialogViewModel.createCompleter();
            DialogViewModel.setCompleter(completer);
        }
        let run;
        try {
            run = root.settle(KitActions.run(root.action));
        } catch (error) {
            run = Promise.reject(error);
        }
        const finish = () => {
            if (completer)
                completer.complete();
            // The work may have closed the dialog and taken this button with it.
            if (root)
                root.pressedFlag = false;
        };
        return run.then(finish, error => {
            console.warn("Dialog action failed:", error);
            finish();
        });
    }

    ActionButton {
        id: button
        objectName: "actionButton"
        width: root.shareWidth
        fixedWidth: root.shareWidth
        text: root.text
        translated: root.translated
        color: root.buttonStyle.background
        enabled: root.enabled
        borderRadius: root.buttonStyle.radius
        action: () => root.press()
    }
}
