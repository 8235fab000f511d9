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
    // What a screen reader says for the row.
    property string accessibleName
    // The parts, left to right; give the title Layout.fillWidth to push the rest to the end.
    default property alias contentData: content.data

    readonly property bool selected: row.menu !== null && row.index === (row.menu as FocusedMenu).selectedIndex
    // Flat again after its unfolding.
    readonly property bool unfolded: hinge.angle === 0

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
    Accessible.name: row.accessibleName

    function press() {
        if (row.hasAction && row.menu)
            (row.menu as FocusedMenu).activate(row.index);
    }

    Accessible.onPressAction: row.press()
    Keys.onSpacePressed: row.press()
    Keys.onReturnPressed: row.press()
    Keys.onEnterPressed: row.press()

    // The row unfolds about its bottom edge, from edge-on to flat, one row after another: row i takes
    // (i mod the visible rows) × 120 ms, so the first is there at once and the cascade starts again every screenful.
    transform: Rotation {
        id: hinge
        origin.y: row.height
        axis { x: 1; y: 0; z: 0 }
        angle: 0
    }
    NumberAnimation {
        id: unfold
        target: hinge
        property: "angle"
        from: 90
        to: 0
        easing.type: Easing.Linear
        duration: row.menu ? (row.index % Math.max(1, (row.menu as FocusedMenu).maxVisibleItems)) * 120 : 0
    }
    Component.onCompleted: unfold.restart()
    Connections {
        target: row.menu as FocusedMenu
        function onOpened() {
            unfold.restart();
        }
    }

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
