import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// A value the user may select and copy by hand: plain text, never markup.
TextEdit {
    id: root

    textFormat: TextEdit.PlainText
    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.WrapAnywhere
    font: TextStyles.font(TextStyleTypes.SmallBody, Responsive.windowWidth, Responsive.windowHeight)
    color: KitColors.or(Theme.textColor, "#ffffff")
    selectionColor: KitColors.or(Theme.highlightColor, "#0066b4")
}
