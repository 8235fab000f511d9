pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// A row with any leading content and, at its end, the transaction-history link: its text opens the history at
// `initialHistoryTab`, its arrow on the current tab.
RowLayout {
    id: root

    property alias leading: leadingHolder.data
    property int initialHistoryTab: 0

    spacing: 0

    Item {
        id: leadingHolder
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }
    Item {
        Layout.fillWidth: true
    }
    Item {
        objectName: "historyLink"
        Layout.margins: Responsive.responsiveSize * 2.2
        implicitWidth: link.implicitWidth
        implicitHeight: link.implicitHeight
        opacity: hover.hovered ? 0.4 : 1
        HoverHandler {
            id: hover
            cursorShape: Qt.PointingHandCursor
        }
        RowLayout {
            id: link
            spacing: Responsive.responsiveWidth(1.1)
            BaseText {
                objectName: "historyLinkText"
                text: "TRANSACTION_HISTORY_TITLE"
                capitalizeAll: true
                underline: true
                color: KitColors.or(Theme.highlightColor, "#2196F3")
                clickAction: () => HistoryRowActions.openHistory(!Responsive.isMobile, root.initialHistoryTab)
            }
            Rectangle {
                implicitWidth: Responsive.responsiveSize * 3.6
                implicitHeight: implicitWidth
                radius: width / 2
                color: KitColors.or(Theme.highlightColor, "#2196F3")
                BaseIcon {
                    objectName: "historyArrow"
                    anchors.centerIn: parent
                    icon: "swap_horiz"
                    size: Responsive.responsiveSize * 2.8
                    color: KitColors.or(Theme.textColor, "white")
                }
                PressArea {
                    objectName: "historyArrowPress"
                    name: "History"
                    markRadius: parent.radius
                    onActivated: HistoryRowActions.openHistory(!Responsive.isMobile, -1)
                }
            }
        }
    }
}
