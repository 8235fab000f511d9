pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// The pair filter of the open-orders and recent-trades panels: a menu of "all" and every catalogue pair, each
// with its base coin's icon, "all" pinned on top whatever the search; the history link at the row's end.
HistoryRow {
    id: root

    // The filter pair's code; "" for all pairs.
    property string selectedCode: ""
    property alias menu: menu
    readonly property string allText: Translations.revision >= 0 ? Translations.tr("all", []) : "all"

    // A pair code, or "" for all pairs.
    signal chosen(string code)

    leading: Rectangle {
        implicitWidth: menu.implicitWidth + Responsive.responsiveSize * 2
        implicitHeight: menu.implicitHeight + Responsive.responsiveSize * 0.4
        color: "transparent"
        border.width: 0.7
        border.color: KitColors.or(Theme.textColor, "white")
        PopMenuButton {
            id: menu
            objectName: "pairFilterMenu"
            anchors.centerIn: parent
            // Rebuilt with the catalogue and the language.
            items: Translations.revision >= 0 ? HistoryRowActions.filterItems(root.allText) : []
            icons: Translations.revision >= 0 ? HistoryRowActions.filterIcons() : []
            pinnedItems: [root.allText]
            selected: root.selectedCode !== "" ? root.selectedCode.toUpperCase() : root.allText
            icon: HistoryRowActions.pairIcon(root.selectedCode)
            upperCaseItems: true
            rowAlignment: Qt.AlignHCenter
            onPicked: item => root.chosen(item === root.allText ? "" : item)
        }
    }
}
