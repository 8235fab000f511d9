pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The market selector's footer link: "view_market" in capitals, wrapping up to 4 lines.
NotFittedText {
    id: root

    property var pressedAction: null

    text: "view_market"
    capitalizeAll: true
    textStyleType: TextStyleTypes.MediumLabel
    maxLines: 4
    clickAction: () => {
        FocusHelpers.clearFocus(root);
        KitActions.run(root.pressedAction);
    }
}
