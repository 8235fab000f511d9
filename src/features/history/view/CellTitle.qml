import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The column title of an account list: bold, in the inactive text colour, translated unless told otherwise, and
// shrunk to its cell when the cell gives it a width. A bare text: every row of a page carries its cells' titles.
Text {
    id: root

    // A translation key, or shown as written when `translated` is false.
    property string key
    property bool translated: true
    readonly property string shownText: root.text

    text: !root.translated ? root.key : Translations.revision >= 0 ? Translations.tr(root.key) : root.key
    textFormat: Text.PlainText
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: 6
    font: TextStyles.font(TextStyleTypes.LargeLabel, Responsive.windowWidth, Responsive.windowHeight, Font.Bold)
    color: Theme.inactiveTextColor
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text
}
