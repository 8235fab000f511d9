import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The value of an account list cell: shown as it came (never translated, drawn as plain text), up to six lines.
// A bare text rather than the kit's text component: a page of rows holds hundreds of these, and none is
// clickable, translated or rich.
Text {
    id: root

    readonly property string shownText: root.text

    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    maximumLineCount: 6
    elide: Text.ElideRight
    horizontalAlignment: Text.AlignLeft
    font: TextStyles.font(TextStyleTypes.LargeLabel, Responsive.windowWidth, Responsive.windowHeight)
    color: TextStyles.secondaryColor(TextStyleTypes.LargeLabel) ? Theme.inactiveTextColor : Theme.textColor
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text
}
