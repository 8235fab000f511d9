import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// A value the user may select and copy (an address, a transaction id), drawn as plain text.
TextEdit {
    readOnly: true
    selectByMouse: true
    selectByKeyboard: true
    activeFocusOnTab: false
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.WrapAnywhere
    color: KitColors.or(Theme.textColor, "white")
    selectionColor: KitColors.or(Theme.highlightColor, "#E040FB")
    font.pixelSize: TextStyles.fontSize(TextStyleTypes.LargeLabel, Responsive.windowWidth, Responsive.windowHeight)
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
