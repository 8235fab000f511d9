pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A button showing the current choice that opens a fixed-width menu of texts; the current choice is
// highlighted, ignoring case. A disabled button shows "🚫" as its tooltip.
AbstractButton {
    id: root

    property var items: []
    property string currentValue: ""
    property bool upperCaseItems: false
    property color textColor: KitColors.or(Theme.textColor, "white")
    property color defaultTextColor: KitColors.or(Theme.inactiveTextColor, "grey")
    property color menuColor: KitColors.or(Theme.sidebarPopupColor, "grey")
    property real titlePixelSize: Responsive.responsiveSize * 2.1

    readonly property real menuWidth: Responsive.responsiveSize * 70
    readonly property alias menu: menu

    signal itemSelected(string item)
    signal canceled()

    function _matches(item: var): bool {
        return String(item).toLowerCase() === root.currentValue.toLowerCase()
    }
    function showButtonMenu() {
        if (!root.items || root.items.length === 0)
            return
        const overlay = T.Overlay.overlay
        const point = root.mapToItem(overlay, root.menuWidth, root.height)
        const pos = placement.place(point, Qt.size(overlay.width, overlay.height),
                                    Qt.size(root.menuWidth, menu.implicitHeight))
        const local = overlay.mapToItem(root, pos.x, pos.y)
        menu.x = local.x
        menu.y = local.y
        menu._chosen = false
        menu.open()
    }

    hoverEnabled: true
    focusPolicy: root.enabled ? Qt.StrongFocus : Qt.NoFocus
    onClicked: root.showButtonMenu()
    ToolTip.visible: root.hovered
    ToolTip.text: root.enabled ? qsTr("Show menu") : "🚫"
    background: Rectangle {
        radius: 5
        color: "transparent"
    }
    contentItem: RowLayout {
        spacing: 0
        Text {
            Layout.fillWidth: true
            Layout.leftMargin: Responsive.responsiveSize * 0.6
            Layout.rightMargin: Responsive.responsiveSize * 0.6
            text: root.currentValue
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
            color: root.textColor
            font.pixelSize: root.titlePixelSize
        }
        Text {
            visible: root.enabled
            text: "▾"
            color: root.textColor
            font.pixelSize: Responsive.responsiveWidth(4, 2.8)
        }
    }

    PopMenuPlacement {
        id: placement
    }
    Menu {
        id: menu
        property bool _chosen: false
        width: root.menuWidth
        background: Rectangle {
            implicitWidth: root.menuWidth
            color: root.menuColor
            radius: 4
        }
        onClosed: {
            if (!menu._chosen)
                root.canceled()
        }
        Repeater {
            model: root.items
            delegate: MenuItem {
                id: entry
                required property var modelData
                objectName: "popMenuItem_" + entry.modelData
                width: root.menuWidth
                height: Responsive.responsiveHeight(4, 6)
                contentItem: Text {
                    text: root.upperCaseItems ? String(entry.modelData).toUpperCase() : String(entry.modelData)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    verticalAlignment: Text.AlignVCenter
                    color: root._matches(entry.modelData) ? root.textColor : root.defaultTextColor
                    font.pixelSize: Responsive.responsiveSize * (Responsive.isMobile ? 2.2 : 2.1)
                }
                background: Rectangle {
                    color: entry.highlighted ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
                }
                onTriggered: {
                    menu._chosen = true
                    root.itemSelected(String(entry.modelData))
                }
            }
        }
    }
}
