pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// Selectable plain text in the highlight colour (referral codes); selection in the text colour.
TextEdit {
    id: root

    property var style: null
    property int textAlign: TextEdit.AlignLeft

    textFormat: TextEdit.PlainText
    readOnly: true
    selectByMouse: true
    horizontalAlignment: root.textAlign
    font: root.style && root.style.font ? root.style.font
          : TextStyles.font(TextStyleTypes.MediumBody, Responsive.windowWidth, Responsive.windowHeight)
    color: KitColors.or(Theme.highlightColor, "#0066b4")
    selectionColor: KitColors.or(Theme.textColor, "#ffffff")
    selectedTextColor: KitColors.or(Theme.baseBackgroundColor, "#000000")

    Keys.onMenuPressed: contextMenu.open(0, root.height)

    SelectableTextMenu {
        id: contextMenu
        hasSelection: root.selectedText !== ""
        onCopyRequested: root.copy()
        onSelectAllRequested: root.selectAll()
    }
}
