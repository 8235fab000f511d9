pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home

// The strip above the desktop home's pages: the market selector, then the favourite pairs with live prices, and
// while a pair is open for trading the order book's refresh and the panels' tools.
Item {
    id: root

    readonly property MarketBoard board: board
    readonly property real selectorFlex: root.board.hasCurrent ? 15 : 8
    readonly property bool pairTools: HomeViewModel.isPairSelected
    readonly property bool refreshShown: root.pairTools && !Responsive.isMobile
    readonly property real totalFlex: root.selectorFlex + 40 + (root.refreshShown ? 5 : 0) + (root.pairTools ? 6 : 0)

    MarketBoard {
        id: board
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        MarketSelector {
            id: selector
            Layout.fillHeight: true
            Layout.preferredWidth: root.width * root.selectorFlex / root.totalFlex
            board: root.board
        }
        CustomVerticalDivider {
            Layout.fillHeight: true
            thickness: Math.max(1, Responsive.responsiveSize * 0.2)
            color: KitColors.or(Theme.inactiveColor, "#9E9E9E")
        }
        ListView {
            objectName: "favouritesRow"
            Layout.fillHeight: true
            Layout.fillWidth: true
            orientation: ListView.Horizontal
            clip: true
            // Rows are made when the favourites or their order change; a trade only updates a row's entry.
            model: root.board.favouritesModel
            delegate: Row {
                id: fav

                required property var entry
                required property int index

                height: ListView.view.height
                CustomVerticalDivider {
                    height: parent.height
                    visible: fav.index > 0
                    thickness: Math.max(1, Responsive.responsiveSize * 0.2)
                    color: KitColors.or(Theme.inactiveColor, "#9E9E9E")
                }
                FavedPair {
                    objectName: "favourite" + fav.index
                    height: parent.height
                    entry: fav.entry
                }
            }
            Rectangle {
                anchors.fill: parent
                z: -1
                color: Qt.alpha(KitColors.or(Theme.textColor, "#FFFFFF"), 20 / 255)
            }
        }
        // The trading feature's own pieces, by address: this module does not depend on it.
        Loader {
            objectName: "refreshSlot"
            Layout.fillHeight: true
            Layout.preferredWidth: root.width * 5 / root.totalFlex
            visible: root.refreshShown
            active: root.refreshShown
            source: "qrc:/qt/qml/Mirvex/ProTrade/view/TopBarRefreshButton.qml"
        }
        Loader {
            objectName: "toolsSlot"
            Layout.fillHeight: true
            Layout.preferredWidth: root.width * 6 / root.totalFlex
            visible: root.pairTools
            active: root.pairTools
            source: "qrc:/qt/qml/Mirvex/ProTrade/view/TopBarTools.qml"
        }
    }
}
