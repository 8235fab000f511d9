pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Mirvex.Core
import Mirvex.Widgets

// A check box whose change the owner must confirm: `accept(newValue)` answers a flag or a promise of one.
CheckBox {
    id: root

    property bool value: false
    property var accept: function(newValue) { return true }
    property real scaleFactor: Responsive.isMobile ? Responsive.widthUnit * 0.18 : Responsive.responsiveSize * 0.16
    property bool compact: false
    property color highlightColor: KitColors.or(Theme.highlightColor, "#5D63FF")
    property color sideColor: KitColors.or(Theme.textColor, "white")
    // What a screen reader calls the box (its sentence stands beside it, not in it).
    property string accessibleName: root.text

    function _ask(handler: var, newValue: bool): var {
        return handler(newValue)
    }
    // Asks for the opposite of the current flag.
    function switchValue() {
        root._changeValue(!root.checked)
    }
    function _changeValue(newValue: bool): void {
        const answer = root._ask(root.accept, newValue)
        const apply = function(ok) {
            if (ok === true)
                root.checked = newValue
        }
        if (answer && typeof answer.then === "function")
            answer.then(apply)
        else
            apply(answer)
    }

    // Taken from `value` once; later changes of `value` don't reach it.
    Component.onCompleted: root.checked = root.value
    // Checkable, so that it is a check box to a screen reader; a click leaves the flag to `accept`.
    checkable: true
    nextCheckState: function() { return root.checkState }
    padding: root.compact ? 0 : 2
    // The box is drawn at this size rather than scaled, so a layout gives it the room it takes.
    readonly property real boxScale: root.scaleFactor > 0 ? Math.max(0.5, root.scaleFactor * 2) : 1
    onClicked: root.switchValue()
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.name: root.accessibleName
    Accessible.checkable: true
    Accessible.checked: root.checked
    Accessible.onPressAction: root.switchValue()
    Accessible.onToggleAction: root.switchValue()
    Keys.onReturnPressed: root.switchValue()
    Keys.onEnterPressed: root.switchValue()
    indicator: Rectangle {
        implicitWidth: 18 * root.boxScale
        implicitHeight: 18 * root.boxScale
        x: root.leftPadding
        y: parent.height / 2 - height / 2
        radius: 2 * root.boxScale
        color: root.checked ? root.highlightColor : "transparent"
        border.width: 1.5 * root.boxScale
        border.color: root.sideColor
        Text {
            anchors.centerIn: parent
            visible: root.checked
            text: "✓"
            color: "white"
            font.pixelSize: 14 * root.boxScale
        }
        FocusMark {
            target: parent
            shown: root.visualFocus
        }
    }
}
