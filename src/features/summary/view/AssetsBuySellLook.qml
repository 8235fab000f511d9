import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The look of an asset row's trade control: "Buy/Sell" framed in the highlight colour, filled while the pointer is
// over it. The control around it takes the press.
Rectangle {
    id: look

    readonly property bool hovered: hover.hovered

    implicitWidth: label.implicitWidth + Responsive.responsiveWidth(1.6)
    implicitHeight: label.implicitHeight + Responsive.heightUnit
    radius: 5
    border.color: KitColors.or(Theme.highlightColor, "#3d8bfd")
    color: look.hovered ? KitColors.or(Theme.highlightColor, "#3d8bfd") : "transparent"

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    BaseText {
        id: label
        anchors.centerIn: parent
        text: "highlights_buy_sell"
        color: look.hovered ? Theme.textColor : Theme.highlightColor
        textStyleType: TextStyleTypes.LargeLabel
    }
}
