pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Widgets

// A translated, clickable text; a tap takes keyboard focus away, then runs `pressedAction`.
BaseText {
    id: root

    property var pressedAction: null
    property var buttonTextStyle: null

    style: root.buttonTextStyle
    clickAction: () => {
        FocusHelpers.clearFocus(root);
        KitActions.run(root.pressedAction);
    }
}
