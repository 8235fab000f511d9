pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// One action of a dialog. A press runs `action` (a function) unless the action is busy. A busy confirm
// (`busyConfirm`, its work run by the route's confirm) is busy while the app-wide dialog state is; a kind may bind
// `busy` to its own running work instead. While busy the button spins and ignores presses. Alone in its row the
// button keeps its own width; beside others every action takes an equal share.
Item {
    id: root

    property var action: null
    property string text
    property bool translated: true
    property var confirmBgColor: undefined
    property bool busyConfirm: false

    property bool busy: root.busyConfirm && !DialogViewModel.isCompleted
    // While set, presses are ignored.
    readonly property bool pressedFlag: root.busy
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

    // A press runs the action at once; its work, if any, runs on in C++ and shows through `busy`.
    function press(): void {
        if (!root.pressedFlag && root.enabled)
            KitActions.run(root.action);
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
        busy: root.busy
        borderRadius: root.buttonStyle.radius
        action: () => root.press()
    }
}
