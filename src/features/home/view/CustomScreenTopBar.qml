pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home

// The strip above the desktop home's pages: the market selector, then the favourite pairs with live prices.
Item {
    id: root

    readonly property MarketBoard board: board
    readonly property real selectorFlex: root.board.hasCurrent ? 15 : 8

    MarketBoard {
        id: board
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        MarketSelector {
            id: selector
            Layout.fillHeight: true
            Layout.preferredWidth: root.width * root.selectorFlex / (root.selectorFlex + 40)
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
            model: root.board.favourites
            delegate: Row {
                id: fav

                required property var modelData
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
                    entry: fav.modelData
                }
            }
            Rectangle {
                anchors.fill: parent
                z: -1
                color: Qt.alpha(KitColors.or(Theme.textColor, "#FFFFFF"), 20 / 255)
            }
        }
    }
}
