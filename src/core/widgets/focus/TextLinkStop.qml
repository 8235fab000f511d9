import QtQuick

// A link inside a sentence of styled text, as a stop of its own for Tab and for screen readers. It covers its
// sentence and draws nothing; the sentence marks the focused link itself.
Item {
    id: root

    property string name
    signal activated

    anchors.fill: parent
    // Kept while the control holds the focus: Qt refuses to take it away from the focused item, and the focus
    // moves on by itself when the control is hidden or disabled.
    activeFocusOnTab: root.visible && root.enabled || root.activeFocus
    Accessible.role: Accessible.Link
    Accessible.name: root.name
    Accessible.focusable: true
    Accessible.onPressAction: root.activated()
    Keys.onSpacePressed: event => { event.accepted = true; root.activated(); }
    Keys.onReturnPressed: event => { event.accepted = true; root.activated(); }
    Keys.onEnterPressed: event => { event.accepted = true; root.activated(); }
}
