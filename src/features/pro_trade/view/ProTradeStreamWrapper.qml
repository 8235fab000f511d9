pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade
import Mirvex.Home

// The trading page's frame: keeps the selected pair's order-book subscription while the page is shown (moved on
// a pair change, ended when the page goes) and offers a pull to refresh that subscribes again.
Item {
    id: root

    // The page, placed in the scrolling area.
    default property alias content: page.data
    // The selected catalogue pair; -1 when none is selected.
    property int pairId: -1
    // The home view model; the app's when none is given.
    property HomeViewModel home: null
    readonly property alias subscription: state
    readonly property alias flickable: flick
    // How far the page must be pulled down to refresh.
    readonly property real pullDistance: Responsive.responsiveSize * 8

    ProTradeStreamWrapperState {
        id: state
        pairId: root.pairId
        home: root.home
    }
    Component.onCompleted: state.start()

    Flickable {
        id: flick
        objectName: "streamWrapperFlickable"
        anchors.fill: parent
        anchors.leftMargin: Responsive.sizedWidth(Responsive.ExtremeLow)
        anchors.rightMargin: Responsive.sizedWidth(Responsive.ExtremeLow)
        contentWidth: width
        contentHeight: Math.max(height + 1, page.childrenRect.height)
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        property bool armed: false
        onContentYChanged: if (flick.dragging && flick.contentY < -root.pullDistance) flick.armed = true
        onDraggingChanged: {
            if (!flick.dragging && flick.armed) {
                flick.armed = false
                state.refresh()
            }
        }
        BusyIndicator {
            objectName: "refreshIndicator"
            y: -height - Responsive.responsiveSize
            anchors.horizontalCenter: parent.horizontalCenter
            running: flick.armed
            visible: flick.contentY < 0
        }
        Item {
            id: page
            width: flick.width
            height: Math.max(flick.height, page.childrenRect.height)
        }
    }
}
