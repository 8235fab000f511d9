pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// One row of a focused menu: its parts in a row (leading part, title, trailing part). A row with an
// action takes taps and Enter (the menu closes first); one without takes neither.
Rectangle {
    id: row

    required property int index
    required property Item menu
    property bool hasAction: true
    // The parts, left to right; give the title Layout.fillWidth to push the rest to the end.
    default property alias contentData: content.data

    readonly property bool selected: row.menu !== null && row.index === (row.menu as FocusedMenu).selectedIndex

    width: ListView.view ? ListView.view.width : implicitWidth
    height: row.menu ? (row.menu as FocusedMenu).rowHeight : implicitHeight
    objectName: "menuRow" + row.index
    color: row.selected || hover.hovered || row.activeFocus ? Qt.alpha(KitColors.or(Theme.highlightColor, "#9C27B0"),
                                                                       0.25)
                                                            : Qt.alpha(KitColors.or(Theme.sidebarPopupColor,
                                                                                    "#00000000"), 0.8)
    Behavior on color {
        ColorAnimation {
            duration: 200
        }
    }
    activeFocusOnTab: row.hasAction
    Accessible.role: Accessible.MenuItem

    function press() {
        if (row.hasAction && row.menu)
            (row.menu as FocusedMenu).activate(row.index);
    }

    Keys.onReturnPressed: row.press()
    Keys.onEnterPressed: row.press()

    HoverHandler {
        id: hover
    }
    TapHandler {
        enabled: row.hasAction
        onTapped: row.press()
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: Responsive.sizedWidth(Responsive.Low)
        anchors.rightMargin: Responsive.sizedWidth(Responsive.Low)
        anchors.topMargin: Responsive.sizedHeight(Responsive.ExtremeLow)
        anchors.bottomMargin: Responsive.sizedHeight(Responsive.ExtremeLow)
        spacing: 0

    }
}
