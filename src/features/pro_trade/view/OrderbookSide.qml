pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// One side of the book: its levels as rows, one Tab stop for the side (the arrow keys pick the level and the cell,
// Enter or Space copies that number into the order form, as a tap does). One hover and one tap handler serve all
// the side's rows: a handler per row made every row a stop of the hover pass Qt runs after each changed frame.
ListView {
    id: side

    required property OrderbookPanelState panel
    required property bool bid
    required property color sideColor
    property string accessibleKey: ""
    property int keyColumn: 0

    // The row and the cell under the pointer (-1: none); the content moving under a still pointer (a scroll, a
    // level more or less on the asks' side) brings another row under it.
    readonly property int pointerIndex: sideHover.hovered
                                        ? side.rowAt(sideHover.point.scenePosition, side.contentX, side.contentY) : -1
    readonly property int pointerColumn: side.pointerIndex >= 0
                                         ? side.columnAt(side.pointerIndex, sideHover.point.scenePosition) : -1
    readonly property int pressedIndex: sideTap.pressed
                                        ? side.rowAt(sideTap.point.scenePosition, side.contentX, side.contentY) : -1

    function rowAt(scenePosition: point, contentX: real, contentY: real): int {
        const p = side.mapFromItem(null, scenePosition.x, scenePosition.y);
        return side.indexAt(p.x + contentX, p.y + contentY)
    }
    function columnAt(index: int, scenePosition: point): int {
        const row = side.itemAtIndex(index) as OrderbookRow;
        return row ? row.columnAt(row.mapFromItem(null, scenePosition.x, scenePosition.y).x) : -1
    }

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    // No rows built ahead in the background: a book dropped while one is under way (a pair change, the screen
    // rebuilt for another window shape) left the view waiting for a row that was gone, and it logged
    // "DelegateModel::cancel: index out range" when it next emptied.
    cacheBuffer: 0
    activeFocusOnTab: true
    keyNavigationEnabled: true
    // No current level until the keys come (see onActiveFocusChanged): a view with a current item moves its
    // highlight in an animation whenever levels come or go above it, and an animation ticks the UI thread on every
    // frame while it runs. Once the keys are here the highlight follows, so the view keeps the chosen level in sight.
    currentIndex: -1
    Accessible.role: Accessible.List
    Accessible.name: Translations.revision >= 0 ? Translations.tr(side.accessibleKey) : ""
    onActiveFocusChanged: {
        if (activeFocus && currentIndex < 0 && count > 0)
            currentIndex = 0;
    }
    Keys.onLeftPressed: side.keyColumn = Math.max(0, side.keyColumn - 1)
    Keys.onRightPressed: side.keyColumn = Math.min(2, side.keyColumn + 1)
    Keys.onReturnPressed: side.panel.tapCell(side.bid, side.currentIndex, side.keyColumn)
    Keys.onEnterPressed: side.panel.tapCell(side.bid, side.currentIndex, side.keyColumn)
    Keys.onSpacePressed: side.panel.tapCell(side.bid, side.currentIndex, side.keyColumn)

    HoverHandler {
        id: sideHover
    }
    TapHandler {
        id: sideTap
        onTapped: eventPoint => {
            const index = side.rowAt(eventPoint.scenePosition, side.contentX, side.contentY);
            if (index >= 0)
                side.panel.tapCell(side.bid, index, side.columnAt(index, eventPoint.scenePosition));
        }
    }

    delegate: OrderbookRow {
        id: levelRow
        width: side.width
        panel: side.panel
        bid: side.bid
        sideColor: side.sideColor
        keyColumn: levelRow.ListView.isCurrentItem && side.activeFocus ? side.keyColumn : -1
        pointerColumn: side.pointerIndex === levelRow.index ? side.pointerColumn : -1
        pressed: side.pressedIndex === levelRow.index
    }
}
