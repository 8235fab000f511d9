import QtQuick
import Mirvex.Core
import Mirvex.Widgets

Item {
    id: root
    width: 600
    height: 700

    property alias items: list.items
    property alias count: list.count
    property alias page: list.page
    property bool canNext: true
    property bool canPrevious: false
    property int nextCalls: 0
    readonly property string pageText: list.pageText
    readonly property bool pagerShown: list.pagerShown

    PagedList {
        id: list
        objectName: "list"
        width: root.width
        showPager: true
        emptyText: "NO_DATA"
        viewModel: QtObject {
            readonly property bool canNext: root.canNext
            readonly property bool canPrevious: root.canPrevious
            function nextPage() { root.nextCalls += 1; }
            function previousPage() {}
        }
        itemBuilder: PagedListItem {
            titles: ["A", "B", "C"]
            flexes: [1, 1, 1]
            valueBuilder: column => rowItem ? rowItem[column] : null
        }
    }
}
