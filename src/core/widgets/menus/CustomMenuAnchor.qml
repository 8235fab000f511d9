pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Mirvex.Core
import Mirvex.Widgets

// A view that owns a menu panel shown in the window's overlay next to it, opened and closed through its
// controller. A tap on the view itself closes nothing; a press outside the view and the menu closes the menu
// and still reaches what lies under it. Escape closes the menu while focus is in the view or the menu.
FocusScope {
    id: root

    required property CustomMenuController controller
    property alias parentAnchor: anchorState.parentAnchor
    // The anchor view and the menu's content.
    default property alias viewData: view.data
    // The menu's content, top to bottom; the anchor takes it over.
    property Item menuContent: null
    property color menuBackground: KitColors.or(Theme.baseBackgroundColor, Qt.rgba(0, 0, 0, 0.87))
    property real menuMinimumWidth: 0
    property real menuMaximumHeight: 1e9
    property real menuVerticalPadding: 8
    property real menuRadius: 4
    property bool rightToLeft: Translations.isRightToLeft

    readonly property bool isOpen: anchorState.isOpen
    readonly property alias menuState: anchorState
    readonly property alias popup: popup

    signal opened()
    signal closed()

    function _place() {
        const overlay = T.Overlay.overlay
        if (!overlay)
            return
        const anchorRect = root.mapToItem(overlay, 0, 0, root.width, root.height)
        const size = Qt.size(popup.implicitWidth, popup.implicitHeight)
        const pos = anchorState.placeMenu(anchorRect, Qt.size(overlay.width, overlay.height), size, root.rightToLeft)
        popup.x = pos.x - anchorRect.x
        popup.y = pos.y - anchorRect.y
    }

    function _adoptMenu() {
        if (!root.menuContent)
            return
        root.menuContent.parent = content
        root.menuContent.width = Qt.binding(() => content.width)
    }
    onMenuContentChanged: root._adoptMenu()
    Component.onCompleted: {
        root._adoptMenu()
        anchorState.windowResized(root.Window.width, root.Window.height)
    }

    implicitWidth: view.implicitWidth
    implicitHeight: view.implicitHeight

    Keys.onEscapePressed: event => event.accepted = anchorState.dismiss()
    // With the menu open, focus stays in the view.
    Shortcut {
        sequences: ["Tab", "Backtab"]
        enabled: anchorState.isOpen && root.activeFocus
        onActivated: {}
    }

    CustomMenuAnchorState {
        id: anchorState
        controller: root.controller
        onOpened: root.opened()
        onClosed: root.closed()
    }
    Connections {
        target: anchorState
        function onIsOpenChanged() {
            if (anchorState.isOpen)
                popup.open()
            else
                popup.close()
        }
    }
    Connections {
        target: root.Window.window
        function onWidthChanged() {
            anchorState.windowResized(root.Window.width, root.Window.height)
        }
        function onHeightChanged() {
            anchorState.windowResized(root.Window.width, root.Window.height)
        }
    }

    Item {
        id: view
        anchors.fill: parent
        implicitWidth: view.children.length > 0 ? view.children[0].implicitWidth : 0
        implicitHeight: view.children.length > 0 ? view.children[0].implicitHeight : 0
    }

    Popup {
        id: popup
        objectName: "menuPopup"
        parent: root
        modal: false
        focus: false
        closePolicy: Popup.CloseOnPressOutsideParent
        padding: 0
        margins: -1
        implicitWidth: Math.max(root.menuMinimumWidth,
                                Math.min(content.implicitWidth, (T.Overlay.overlay ? T.Overlay.overlay.width : 1e6) - 16))
        implicitHeight: Math.min(content.implicitHeight + 2 * root.menuVerticalPadding, root.menuMaximumHeight,
                                 (T.Overlay.overlay ? T.Overlay.overlay.height : 1e6) - 16)
        enter: null
        exit: null
        onAboutToShow: root._place()
        onImplicitHeightChanged: if (popup.visible) root._place()
        onImplicitWidthChanged: if (popup.visible) root._place()
        // A press outside the view and the menu.
        onClosed: if (anchorState.isOpen) anchorState.outsideTap()
        background: Rectangle {
            color: root.menuBackground
            radius: root.menuRadius
            clip: true
        }
        Flickable {
            id: flick
            anchors.fill: parent
            clip: true
            topMargin: root.menuVerticalPadding
            bottomMargin: root.menuVerticalPadding
            contentWidth: width
            contentHeight: content.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: flick.contentHeight > flick.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }
            Keys.onEscapePressed: event => event.accepted = anchorState.dismiss()
            Item {
                id: content
                width: flick.width
                implicitWidth: root.menuContent ? root.menuContent.implicitWidth : 0
                implicitHeight: root.menuContent ? root.menuContent.implicitHeight : 0
            }
        }
    }
}
