import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The one pressable surface of the kit's own controls: it fills its control and takes the pointer's click, Tab,
// Space and Enter, and the screen reader's press, all as `activated`, and puts the control on the accessibility
// bus with a role and a name. It draws the keyboard's focus ring around itself.
MouseArea {
    id: root

    // What a reader says; a pressable without a name cannot be told apart.
    property string name
    property string description
    property int role: Accessible.Button
    property bool checkable: false
    property bool checked: false
    // The focus ring's colour; a bar that is dark in every theme sets white.
    property color markColor: KitColors.or(Theme.textColor, "#ffffff")
    property real markGap: 2
    property real markRadius: 6
    // Whether a click takes the focus away from an open field first, so that the field commits its input.
    property bool clearsFocus: true

    signal activated

    function press(): void {
        if (root.enabled && root.visible)
            root.activated();
    }

    anchors.fill: parent
    cursorShape: root.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    // Kept while the control holds the focus: Qt refuses to take it away from the focused item, and the focus
    // moves on by itself when the control is hidden or disabled.
    activeFocusOnTab: root.visible && root.enabled || root.activeFocus

    Accessible.role: root.role
    Accessible.name: root.name
    Accessible.description: root.description
    Accessible.focusable: root.enabled
    Accessible.checkable: root.checkable
    Accessible.checked: root.checked
    Accessible.onPressAction: root.press()
    Accessible.onToggleAction: root.press()
    Keys.onSpacePressed: event => { event.accepted = true; root.press(); }
    Keys.onReturnPressed: event => { event.accepted = true; root.press(); }
    Keys.onEnterPressed: event => { event.accepted = true; root.press(); }
    onClicked: {
        if (root.clearsFocus)
            FocusHelpers.clearFocus(root);
        root.press();
    }

    FocusMark {
        target: root
        gap: root.markGap
        radius: root.markRadius
        border.color: root.markColor
    }
}
