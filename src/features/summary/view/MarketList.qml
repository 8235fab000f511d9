pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Summary

// The markets table: a header row and one row per pair (last price, 24-hour change, volume and mini chart),
// sortable by change, searchable, growing ten rows at a time. Summary mode adds the title, the assets link and the
// search box.
ColumnLayout {
    id: root

    property bool showSearch: true
    // Set by an owner with its own search; replaces the box's text.
    property var searchText: undefined
    property int rowCount: SummaryViewModel.marketLength
    // What the "more" link does; none grows the summary's own row count.
    property var viewMoreAction: null
    readonly property HomeViewModel home: HomeViewModel
    readonly property SummaryViewModel summary: SummaryViewModel
    readonly property alias model: markets
    readonly property real rowHeight: Responsive.heightUnit * (Responsive.isMobile ? 7 : 8)
    // On a phone: how far every row's cell strip is scrolled sideways.
    property real sharedScrollX: 0
    // The page that scrolls the table (the nearest scrolling ancestor): a row's cells are built once it comes within
    // half a page of the page's visible part, so a long table off screen costs a few empty slots.
    property Flickable viewport: null
    // Set once the page has been laid out (positions before that are all zero) or when there is no page.
    property bool placed: false
    // Keyboard focus on the page builds every row, so Tab meets each of them in order.
    property bool buildAll: false

    // Where the table starts on the page, taken again whenever the page's content is laid out anew (mapping a
    // point is not watched by a binding: the sizes read first are).
    readonly property real pageTop: {
        const v = root.viewport;
        if (!v || !root.placed)
            return 0;
        const laidOut = v.contentHeight + v.width + root.y + root.height;
        return laidOut >= 0 ? root.mapToItem(v.contentItem, 0, 0).y : 0;
    }

    function isOnPage(item: Item): bool {
        for (let p = item; p; p = p.parent) {
            if (p === root.viewport)
                return true;
        }
        return false;
    }
    function findViewport(): void {
        for (let p = root.parent; p; p = p.parent) {
            if (p instanceof Flickable) {
                root.viewport = p;
                return;
            }
        }
        root.placed = true;
    }
    Component.onCompleted: {
        root.findViewport();
        if (!root.Window.window)
            root.placed = true;
    }
    Connections {
        target: root.placed ? null : root.Window.window
        function onAfterAnimating(): void {
            root.placed = true;
        }
    }
    Connections {
        target: root.viewport && !root.buildAll ? root.Window.window : null
        function onActiveFocusItemChanged(): void {
            const focused = root.Window.window ? root.Window.window.activeFocusItem : null;
            if (focused && root.isOnPage(focused))
                root.buildAll = true;
        }
    }

    function viewMore(): void {
        if (root.viewMoreAction)
            KitActions.run(root.viewMoreAction);
        else
            root.summary.increaseMarketLength();
    }

    spacing: Responsive.heightUnit

    // One hover for the whole table rather than one per row: on every frame drawn while the pointer is over the
    // window Qt walks each hover-enabled item, and a trade redraws a row. The handler reports its point again on
    // each of those frames; the row under it is worked out only when the pointer has moved.
    HoverHandler {
        id: tableHover
        onPointChanged: {
            root.pointerX = tableHover.point.position.x;
            root.pointerY = tableHover.point.position.y;
        }
    }
    property real pointerX: -1
    property real pointerY: -1
    // The values of the pair row under the pointer; none elsewhere.
    readonly property MarketRowValues hoveredRow: {
        if (!tableHover.hovered)
            return null;
        const at = root.childAt(root.pointerX, root.pointerY);
        return at && at.values !== undefined ? at.values : null;
    }

    MarketListModel {
        id: markets
        objectName: "marketModel"
        searchText: root.searchText !== undefined ? root.searchText : search.text
        limit: root.rowCount
        ready: root.home.isDataLoaded
        sortState: root.summary.sortState
    }

    BaseText {
        visible: root.showSearch
        text: "summary_markets"
        textAlign: "start"
        textStyleType: TextStyleTypes.LargeBody
        fontWeight: Font.DemiBold
    }
    BaseText {
        objectName: "visitCoinInfo"
        visible: root.showSearch
        text: "Visit coin info page {0}"
        translated: false
        textAlign: "start"
        textStyleType: TextStyleTypes.SmallBody
        replaceValues: [{ value: "here", translate: true, underline: true, color: Theme.highlightColor,
                          onTap: () => SummaryNavigation.openAssetInfo(!Responsive.isMobile) }]
    }
    SearchBox {
        id: search
        objectName: "marketsTableSearch"
        visible: root.showSearch
        Layout.fillWidth: true
        Layout.maximumWidth: Responsive.isMobile ? -1 : Responsive.responsiveWidth(60)
        hintText: "search_txt"
        styleType: TextStyleTypes.SmallBody
        accessibleName: Translations.revision >= 0 ? Translations.tr("search_txt") : ""
    }

    MarketRow {
        id: header
        objectName: "marketHeader"
        Layout.fillWidth: true
        header: true
    }
    CustomDivider {
        Layout.fillWidth: true
        thickness: 2.2 * (Responsive.isMobile ? 0.75 : 1.0)
    }
    Repeater {
        id: rows
        objectName: "marketRows"
        model: markets
        delegate: RowData {
            id: rowItem
            // Within half a page of the page's visible part, once the table has been laid out (before that every
            // row sits at zero).
            readonly property bool near: {
                const v = root.viewport;
                if (!root.placed || !v)
                    return root.placed;
                if (root.buildAll)
                    return true;
                if (rowItem.y <= header.y)
                    return false;
                const top = root.pageTop + rowItem.y - v.contentY;
                return top + rowItem.height > -v.height / 2 && top < v.height * 1.5;
            }
            Layout.fillWidth: true
            spacing: 0
            // The row's cells, made once the row first comes near (a Loader would make them in a context of its
            // own, which this file's bound components refuse).
            Item {
                id: slot
                Layout.fillWidth: true
                Layout.preferredHeight: root.rowHeight
                property Item line: null
                readonly property bool near: rowItem.near
                onNearChanged: slot.make()
                Component.onCompleted: slot.make()
                // Once made, the cells stay: scrolling back does not build them again.
                function make(): void {
                    if (!slot.near || slot.line)
                        return;
                    slot.line = marketRow.createObject(slot, {
                        row: rowItem.values,
                        width: Qt.binding(() => slot.width),
                        objectName: Qt.binding(() => "marketRow_" + rowItem.values.pairCode)
                    }) as Item;
                }
            }
            CustomDivider {
                Layout.fillWidth: true
                visible: rowItem.index < rows.count - 1
                thickness: Responsive.isMobile ? 0.75 : 1.0
            }
        }
    }
    Component {
        id: marketRow
        MarketRow {}
    }
    CustomDivider { Layout.fillWidth: true }
    BaseTextButton {
        objectName: "viewMoreMarkets"
        visible: markets.hasMore
        Layout.alignment: Qt.AlignHCenter
        text: "summary_view_more_markets"
        capitalizeAll: true
        fontWeight: Font.Bold
        color: Theme.highlightColor
        textStyleType: TextStyleTypes.SmallBody
        pressedAction: () => root.viewMore()
    }

    // A table row as the model makes it. Its values are typed, so the cells' bindings on them are compiled.
    component RowData: ColumnLayout {
        required property int index
        required property MarketRowValues values
    }

    // One row: the header (row null) or a pair. On a phone the four cells after the asset scroll sideways as one
    // strip, and every row's strip follows the one being moved.
    component MarketRow: Item {
        id: line
        property bool header: false
        property MarketRowValues row: null
        readonly property bool isPlaceholder: !line.header && (!line.row || line.row.placeholder)
        readonly property bool canTap: !line.header && !line.isPlaceholder && line.row.pairId >= 0
        readonly property bool mobile: Responsive.isMobile

        implicitHeight: root.rowHeight

        Rectangle {
            objectName: "marketRowHover"
            anchors.fill: parent
            color: line.canTap && (root.hoveredRow === line.row || press.containsMouse)
                   ? Qt.alpha(KitColors.or(Theme.inactiveColor, "grey"), 0.3) : "transparent"
        }
        PressArea {
            id: press
            visible: line.canTap
            name: line.canTap ? line.row.label : ""
            onActivated: root.home.selectPairHelper(line.row.pairId, line.row.pairCode, !Responsive.isMobile)
        }
        RowLayout {
            anchors.fill: parent
            spacing: Responsive.responsiveWidth(2)
            Item {
                id: assetBox
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: line.mobile ? 5 : 4
                // Only what this row shows is made: every hidden item would still be walked on each frame.
                Repeater {
                    model: line.header ? 1 : 0
                    BaseText {
                        anchors.verticalCenter: assetBox.verticalCenter
                        text: "markets_table_asset"
                        textAlign: "start"
                        textStyleType: TextStyleTypes.SmallBody
                    }
                }
                Repeater {
                    model: line.header ? 0 : 1
                    IconAndName {
                        // The row's own press area carries the pair's name.
                        Accessible.ignored: true
                        anchors.verticalCenter: assetBox.verticalCenter
                        width: assetBox.width
                        index: line.row ? line.row.rowIndex : 0
                        isReady: !line.isPlaceholder
                        coinCode: line.row && !line.isPlaceholder ? line.row.baseCode : ""
                        coinName: line.row && !line.isPlaceholder ? line.row.baseName : ""
                        logo: line.row && !line.isPlaceholder ? line.row.baseLogo : ""
                        name: line.row && !line.isPlaceholder ? line.row.label : ""
                        spacing: 0
                    }
                }
            }
            Repeater {
                model: line.mobile ? 0 : 4
                MarketCell {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 4
                    header: line.header
                    row: line.row
                    isPlaceholder: line.isPlaceholder
                }
            }
            // The sideways strip of a phone's row; none on a wider screen.
            Repeater {
                model: line.mobile ? 1 : 0
                Flickable {
                    id: strip
                    objectName: "marketStrip"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 7
                    contentWidth: cells.implicitWidth
                    contentHeight: height
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.DragAndOvershootBounds
                    clip: true
                    onContentXChanged: {
                        if (strip.moving)
                            root.sharedScrollX = strip.contentX;
                    }
                    Component.onCompleted: strip.contentX = root.sharedScrollX
                    Connections {
                        target: root
                        function onSharedScrollXChanged(): void {
                            if (!strip.moving)
                                strip.contentX = root.sharedScrollX;
                        }
                    }
                    Row {
                        id: cells
                        height: strip.height
                        // The strip takes the press to scroll; a tap that does not move still opens the pair.
                        TapHandler {
                            enabled: line.canTap
                            onTapped: press.press()
                        }
                        Repeater {
                            model: line.mobile ? 4 : 0
                            MarketCell {
                                width: Responsive.responsiveWidth(25)
                                height: cells.height
                                leftMargin: Responsive.responsiveWidth(2)
                                header: line.header
                                row: line.row
                                isPlaceholder: line.isPlaceholder
                            }
                        }
                    }
                }
            }
        }
    }

    // One of the four cells after the asset: 0 last price, 1 change (the sortable title), 2 volume, 3 chart.
    component MarketCell: Item {
        id: cell
        required property int index
        property bool header: false
        property MarketRowValues row: null
        property bool isPlaceholder: false
        property real leftMargin: 0

        implicitWidth: cell.leftMargin

        Item {
            id: cellBox
            anchors.fill: parent
            anchors.leftMargin: cell.leftMargin
            // Each cell makes only its own kind of content (a hidden item is still walked on every frame).
            Repeater {
                model: cell.header && cell.index !== 1 ? 1 : 0
                BaseText {
                    anchors.verticalCenter: cellBox.verticalCenter
                    anchors.right: cellBox.right
                    text: ["markets_table_last_price", "", "markets_table_volume_24h", "markets_table_chart_24h"][cell.index]
                    textStyleType: TextStyleTypes.SmallBody
                }
            }
            Repeater {
                model: cell.header && cell.index === 1 ? 1 : 0
                Item {
                    objectName: "sortHeader"
                    anchors.fill: cellBox
                    ClickableUpDownButton {
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.right: parent.right
                        title: "markets_table_change_24h"
                        sortState: root.summary.sortState < 0 ? undefined : root.summary.sortState === 0
                        tapAction: () => root.summary.setSortDescending()
                    }
                }
            }
            Repeater {
                model: !cell.header && cell.isPlaceholder && cell.index < 3 ? 1 : 0
                ShimmeredWidget {
                    anchors.verticalCenter: cellBox.verticalCenter
                    anchors.right: cellBox.right
                    width: cellBox.width * 0.8
                    heightFactor: Responsive.isMobile ? 2.8 : 5
                    millisecondsDelay: 300 * (cell.row ? cell.row.rowIndex : 0)
                }
            }
            Repeater {
                model: !cell.header && (cell.index === 0 || cell.index === 2) ? 1 : 0
                NotFittedText {
                    objectName: cell.index === 0 ? "marketPrice" : "marketVolume"
                    anchors.verticalCenter: cellBox.verticalCenter
                    anchors.right: cellBox.right
                    width: cellBox.width
                    visible: !cell.isPlaceholder
                    translated: false
                    textAlign: "end"
                    textStyleType: TextStyleTypes.SmallBody
                    text: !cell.row || cell.isPlaceholder ? "" : cell.index === 0 ? cell.row.priceText
                                                                                  : cell.row.volumeText
                }
            }
            Repeater {
                model: !cell.header && cell.index === 1 ? 1 : 0
                PercentItem {
                    objectName: "marketChange"
                    anchors.verticalCenter: cellBox.verticalCenter
                    anchors.right: cellBox.right
                    visible: !cell.isPlaceholder
                    value: cell.row && !cell.isPlaceholder ? cell.row.change : 0
                    iconSizeFactor: 4
                    alignment: Qt.AlignRight
                }
            }
            Repeater {
                model: !cell.header && cell.index === 3 ? 1 : 0
                PairChart {
                    anchors.verticalCenter: cellBox.verticalCenter
                    anchors.right: cellBox.right
                    width: Math.min(cellBox.width, cellBox.height * (Responsive.isMobile ? 4 : 5.4))
                    height: width / (Responsive.isMobile ? 4 : 5.4)
                    summary: root.summary
                    pairName: cell.row && !cell.isPlaceholder ? cell.row.pairCode : ""
                    lineWidth: Responsive.responsiveSize * 0.3
                    // The theme's colours are unset for a moment while it loads.
                    buyColor: KitColors.or(Theme.buyColor, "green")
                    sellColor: KitColors.or(Theme.sellColor, "red")
                }
            }
        }
    }
}
