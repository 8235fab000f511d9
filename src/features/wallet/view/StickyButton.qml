pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The wallet's deposit or withdraw button: filled when highlighted, else outlined in the text colour.
ActionButton {
    id: root

    property bool isHighlighted: true

    color: root.isHighlighted ? undefined : Theme.baseBackgroundColor
    textStyle: ({ fontWeight: Font.Black })
    Rectangle {
        anchors.fill: parent
        visible: !root.isHighlighted
        color: "transparent"
        radius: root.borderRadius
        border.width: 1
        border.color: KitColors.or(Theme.textColor, "white")
    }
}
