pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A table-like list: header row, data rows, loading dots while `items` is absent, an empty state, and a pager of
// 20 items a page driven by `viewModel` (canPrevious, canNext, previousPage(), nextPage()).
// `itemBuilder` is a Component whose root declares `property var rowItem` and `property int rowIndex`; row 0 is
// the header (no item), row i shows item i - 1.
ColumnLayout {
    id: root

    property Component itemBuilder
    property var items: undefined
    property string emptyImage: ""
    property string emptyText: ""
    property Component emptyWidget: null
    property int page: 1
    property int count: 0
    property bool showPager: false
    // On mobile, the first `scrollableRows` rows scroll sideways together.
    property int scrollableRows: 0
    property bool showHeaderWhenEmpty: false
    property var viewModel: null

    readonly property int pageSize: 20
    readonly property bool loading: root.items === undefined || root.items === null
    readonly property bool empty: !root.loading && root.items.length === 0
    readonly property int pages: Math.ceil(root.count / root.pageSize)
    readonly property string pageText: root.page + " / " + root.pages
    readonly property bool pagerShown: !root.loading && !root.empty && root.showPager && root.count !== 0
    readonly property bool canPrevious: !!(root.viewModel && root.viewModel.canPrevious)
    readonly property bool canNext: !!(root.viewModel && root.viewModel.canNext)
    property real sharedScrollX: 0

    // Row i's item (row 0 is the header). The rows outlive a reload by a moment: while the items are gone, none.
    function itemAt(rowIndex: int): var {
        return rowIndex > 0 && !root.loading ? root.items[rowIndex - 1] : null;
    }

    spacing: 0

    LoadingIndicator {
        visible: root.loading
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: Responsive.sizedHeight(Responsive.Low)
        Layout.bottomMargin: Responsive.sizedHeight(Responsive.Low)
        sizeFactor: 16
    }

    // Empty state.
    Loader {
        id: emptyHeader
        active: root.empty && root.showHeaderWhenEmpty
        visible: active
        Layout.fillWidth: true
        sourceComponent: root.itemBuilder
        Binding {
            target: emptyHeader.item
            property: "rowItem"
            value: null
        }
        Binding {
            target: emptyHeader.item
            property: "rowIndex"
            value: 0
        }
    }
    CustomDivider {
        visible: root.empty && root.showHeaderWhenEmpty
        Layout.fillWidth: true
        customIndent: 0
        thickness: 1.4
    }
    Loader {
        active: root.empty && root.emptyImage !== ""
        visible: active
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: Responsive.sizedHeight(Responsive.Med)
        Layout.bottomMargin: Responsive.sizedHeight(Responsive.Med)
        sourceComponent: BaseImage {
            path: root.emptyImage
            heightFactor: 12
        }
    }
    Loader {
        active: root.empty && root.emptyWidget !== null
        visible: active
        Layout.alignment: Qt.AlignHCenter
        sourceComponent: root.emptyWidget
    }
    NotFittedText {
        visible: root.empty && root.emptyWidget === null
        Layout.fillWidth: true
        Layout.bottomMargin: Responsive.sizedHeight(Responsive.Med)
        text: root.emptyText
        textAlign: "center"
        maxLines: 4
    }

    // Rows.
    Repeater {
        model: root.loading || root.empty ? 0 : root.items.length + 1
        delegate: ColumnLayout {
            id: row
            required property int index
            readonly property bool scrolls: Responsive.isMobile && row.index < root.scrollableRows
            spacing: 0
            Layout.fillWidth: true

            Loader {
                id: plainRow
                active: !row.scrolls
                visible: active
                Layout.fillWidth: true
                sourceComponent: root.itemBuilder
                Binding {
                    target: plainRow.item
                    property: "rowItem"
                    value: root.itemAt(row.index)
                }
                Binding {
                    target: plainRow.item
                    property: "rowIndex"
                    value: row.index
                }
            }
            Flickable {
                id: flick
                visible: row.scrolls
                Layout.fillWidth: true
                Layout.preferredHeight: scrolled.item ? (scrolled.item as Item).implicitHeight : 0
                contentWidth: scrolled.item ? (scrolled.item as Item).implicitWidth : 0
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.DragAndOvershootBounds
                clip: true
                onContentXChanged: {
                    if (flick.moving)
                        root.sharedScrollX = flick.contentX;
                }
                Binding on contentX {
                    when: !flick.moving
                    value: root.sharedScrollX
                }
                Loader {
                    id: scrolled
                    active: row.scrolls
                    sourceComponent: root.itemBuilder
                    Binding {
                        target: scrolled.item
                        property: "rowItem"
                        value: root.itemAt(row.index)
                    }
                    Binding {
                        target: scrolled.item
                        property: "rowIndex"
                        value: row.index
                    }
                }
            }
            CustomDivider {
                visible: !root.loading && (row.index < root.items.length || root.pagerShown)
                Layout.fillWidth: true
                customIndent: 0
                thickness: row.index === 0 ? 1.4 : 0.7
            }
        }
    }

    // Pager.
    Item {
        visible: root.pagerShown
        Layout.preferredHeight: Responsive.responsiveHeight(1, 2)
    }
    RowLayout {
        id: pager
        visible: root.pagerShown
        Layout.fillWidth: true
        spacing: 0

        BaseIconButton {
            icon: "arrow_back"
            accessibleName: "Previous page"
            sizeFactor: 2
            iconColor: root.canPrevious ? Theme.textColor : Theme.inactiveTextColor
            pressedAction: root.canPrevious ? () => root.viewModel.previousPage() : null
        }
        BaseText {
            Layout.leftMargin: 4
            Layout.rightMargin: 4
            text: "PREVIOUS_PAGE"
            underline: true
            capitalizeAll: true
            textStyleType: TextStyleTypes.MediumLabel
            color: root.canPrevious ? Theme.textColor : Theme.inactiveTextColor
            clickAction: root.canPrevious ? () => root.viewModel.previousPage() : null
        }
        Item { Layout.fillWidth: true }
        BaseText {
            objectName: "pageText"
            Layout.leftMargin: 4
            Layout.rightMargin: 4
            text: root.pageText
            translated: false
            underline: true
            capitalizeAll: true
            textStyleType: TextStyleTypes.MediumLabel
            color: Theme.textColor
        }
        Item { Layout.fillWidth: true }
        BaseText {
            Layout.leftMargin: 4
            Layout.rightMargin: 4
            text: "NEXT_PAGE"
            underline: true
            capitalizeAll: true
            textStyleType: TextStyleTypes.MediumLabel
            color: root.canNext ? Theme.textColor : Theme.inactiveTextColor
            clickAction: root.canNext ? () => root.viewModel.nextPage() : null
        }
        BaseIconButton {
            icon: "arrow_forward"
            accessibleName: "Next page"
            sizeFactor: 2
            iconColor: root.canNext ? Theme.textColor : Theme.inactiveTextColor
            pressedAction: root.canNext ? () => root.viewModel.nextPage() : null
        }
    }
    Item {
        visible: root.pagerShown
        Layout.preferredHeight: Responsive.responsiveHeight(1, 3)
    }
}
