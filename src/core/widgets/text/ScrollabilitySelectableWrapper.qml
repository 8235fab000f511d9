pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// Selectable plain text in largeLabel and the text colour at `textOpacity`; wheel turns over it pass to the
// enclosing view, so it never scrolls on its own.
TextEdit {
    id: root

    property real textOpacity: 1

    textFormat: TextEdit.PlainText
    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.WrapAnywhere
    font: TextStyles.font(TextStyleTypes.LargeLabel, Responsive.windowWidth, Responsive.windowHeight)
    color: KitColors.alpha(KitColors.or(Theme.textColor, "#ffffff"), root.textOpacity)
    selectionColor: KitColors.or(Theme.highlightColor, "#0066b4")

    Keys.onMenuPressed: contextMenu.open(0, root.height)

    SelectableTextMenu {
        id: contextMenu
        hasSelection: root.selectedText !== ""
        onCopyRequested: root.copy()
        onSelectAllRequested: root.selectAll()
    }
}
