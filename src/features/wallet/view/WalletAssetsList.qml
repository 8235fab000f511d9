pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Summary
import Mirvex.Wallet

// The asset list: which balances are listed and in which order (the listing model), the search row while it is
// open, hide-zero and the dust link, the column titles and one row per coin. The search text lives here: it
// survives the rows' changes and goes with the list.
// The list is the overview's one scroller: the parts above it (`lead`) and its title rows are its header, and only
// the rows in view (and a screen's worth around them) exist, so a balance that moves a row redraws the few rows on
// show rather than every row.
Item {
    id: root
    objectName: "walletAssetsList"

    // The search row is open.
    property bool showSearchBox: false
    // Shown above the list's own rows while given.
    property Item titleRow: null
    // What scrolls above the list.
    property Item lead: null
    property real padding: Responsive.responsiveWidth(2)
    // Room above the first part and below the list.
    property real topSpace: 0
    property real endSpace: 0
    property color cardColor: KitColors.or(Theme.sidebarPopupColor, "#1d1d1d")
    // A guest has no rows.
    readonly property bool signedIn: HomeViewModel.isLoggedIn
    readonly property real rowGap: Responsive.responsiveHeight(0.6)
    readonly property bool desktopCells: !Responsive.isMobile
    readonly property var flexes: root.desktopCells ? [4, 5, 5, 2] : [11, 11]
    readonly property real flexSum: root.flexes.reduce((a, b) => a + b, 0)
    readonly property real rowWidth: root.width - 2 * root.padding
    readonly property var cellWidths: root.flexes.map(f => root.rowWidth * f / root.flexSum)
    readonly property alias rows: assets
    // The search row's text (the row lives in the header).
    property string searchText: ""

    function cellWidth(index: int): real {
        return root.rowWidth * root.flexes[index] / root.flexSum
    }

    // Closed, the search forgets its text.
    onShowSearchBoxChanged: {
        if (!root.showSearchBox && searchRow.text !== "")
            searchRow.clear()
    }

    // The header grows as its parts fill in (the chart, the phone's breakdown); a list keeps its rows in place, so
    // a page on show from its top would open in the middle. A page that was at its top stays there.
    property real headerHeight: 0
    property real headerGrowth: 0
    function followHeader(height: real): void {
        root.headerGrowth += height - root.headerHeight
        root.headerHeight = height
        keepTopLater.restart()
    }
    function keepTop(): void {
        const growth = root.headerGrowth
        root.headerGrowth = 0
        if (growth <= 0 || list.moving)
            return
        // The list's top lies at its origin, above the header.
        const below = list.contentY - list.originY
        if (below > -1 && below <= growth + 1)
            list.contentY = list.originY
    }

    WalletAssetListModel {
        id: assets
        searchText: root.searchText
    }
    WalletPageState { id: pageState }
    // After the list has placed its header (a timer, which goes with the list, rather than a call that outlives it).
    Timer {
        id: keepTopLater
        interval: 0
        onTriggered: root.keepTop()
    }
    RowFocusOrder { content: list.contentItem }

    // The list's header: the parts above and the list's title rows.
    Column {
        id: head

        width: list.width
        onHeightChanged: root.followHeader(head.height)

        Item { width: 1; height: root.topSpace }
        Item {
            id: leadBox
            width: head.width
            height: root.lead ? root.lead.implicitHeight : 0
            Binding { target: root.lead; property: "parent"; value: leadBox; when: root.lead !== null }
            Binding { target: root.lead; property: "width"; value: leadBox.width; when: root.lead !== null }
        }
        Rectangle {
            visible: root.signedIn
            width: head.width
            height: visible ? column.implicitHeight + root.padding : 0
            color: root.cardColor

            ColumnLayout {
                id: column
                x: root.padding
                y: root.padding
                width: root.rowWidth
                spacing: root.rowGap

                Item {
                    id: titleBox
                    visible: root.titleRow !== null
                    Layout.fillWidth: true
                    implicitHeight: root.titleRow ? root.titleRow.implicitHeight : 0
                    // A title row taken back stays here, hidden with the box.
                    Binding {
                        target: root.titleRow
                        property: "parent"
                        value: titleBox
                        when: root.titleRow !== null
                        restoreMode: Binding.RestoreNone
                    }
                    Binding {
                        target: root.titleRow
                        property: "width"
                        value: titleBox.width
                        when: root.titleRow !== null
                        restoreMode: Binding.RestoreNone
                    }
                    Binding {
                        target: root.titleRow
                        property: "height"
                        value: titleBox.height
                        when: root.titleRow !== null
                        restoreMode: Binding.RestoreNone
                    }
                }
                WalletSearchRow {
                    id: searchRow
                    visible: root.showSearchBox
                    Layout.fillWidth: true
                    closeAction: () => { WalletViewModel.showSearchBox = false }
                    onTextChanged: root.searchText = searchRow.text
                    // However the row opens, typing goes to its field.
                    onVisibleChanged: {
                        if (searchRow.visible)
                            searchRow.focusField()
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    WalletHideZeroRow {
                        value: WalletViewModel.hideZeroBalances
                        onChangeRequested: value => { WalletViewModel.hideZeroBalances = value }
                    }
                    Item { Layout.fillWidth: true }
                    Row {
                        spacing: Responsive.responsiveWidth(0.4)
                        BaseTextButton {
                            objectName: "dustLink"
                            text: "WALLET_DUSTER"
                            underline: true
                            color: Theme.highlightColor
                            textStyleType: Responsive.isMobile ? TextStyleTypes.SmallBody : TextStyleTypes.LargeLabel
                            pressedAction: () => {
                                pageState.openOperation(3)
                                pageState.openWallet(!Responsive.isMobile)
                            }
                            HoverHandler { id: dustHover }
                            ToolTip.visible: dustHover.hovered
                            ToolTip.text: Translations.revision >= 0 ? Translations.tr("WALLET_DUSTER_TOOLTIP") : ""
                        }
                        BaseImage {
                            path: IconKeys.revision >= 0 ? IconKeys.named("questionMark") : ""
                            heightFactor: 2.4
                            color: Theme.highlightColor
                        }
                    }
                }

                // Column titles.
                Row {
                    Layout.fillWidth: true
                    Repeater {
                        model: root.desktopCells ? ["currency", "AMOUNT", "DEPOSIT_WITHDRAW", "TRADE_TAB_TRADE"]
                                                 : ["ASSET_TXT", "balance_est_native"]
                        delegate: BaseText {
                            required property string modelData
                            required property int index
                            width: root.cellWidth(index)
                            text: modelData
                            replaceValues: modelData === "balance_est_native" ? [{ value: pageState.nativeCurrency, translate: false }] : []
                            textAlign: index === root.flexes.length - 1 ? "end" : "start"
                            fontWeight: Font.Black
                            textStyleType: TextStyleTypes.SmallBody
                        }
                    }
                }
                CustomDivider {
                    Layout.fillWidth: true
                    thickness: 0.8
                    color: KitColors.alpha(Theme.textColor, 0.8)
                    customIndent: 0
                }
            }
        }
    }
    // The list's footer: the bottom padding and the room below it.
    Item {
        id: foot
        width: list.width
        height: (root.signedIn ? root.padding : 0) + root.endSpace
        Rectangle {
            width: parent.width
            height: root.signedIn ? root.padding : 0
            color: root.cardColor
        }
    }

    WalletListParts { id: parts }
    // (The list is a child, not the root itself: Qt 6.4 makes a root list's rows in its user's context, where the
    // rows' components, bound to this file, refuse to be made.)
    ListView {
        id: list
        objectName: "assetList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        // While the keyboard is in the list, rows exist a screen ahead, so Tab from the last row on show has a next row
        // to go to; otherwise a few, as each row alive is work in every frame and for the script engine's collector.
        cacheBuffer: list.activeFocus ? Math.max(320, list.height) : 320
        // A row that a balance moves out of reach hands its items to the one it brings in.
        reuseItems: true
        // No current row: a current row takes the keyboard within the list, away from the search field in its
        // header, each time the search narrows the rows.
        currentIndex: -1
        keyNavigationEnabled: false
        model: root.signedIn ? assets : null
        Accessible.role: Accessible.List
        Accessible.name: Translations.revision >= 0 ? Translations.tr("balances") : "balances"
        header: parts.holder
        footer: parts.holder

        Binding { target: list.headerItem; property: "content"; value: head; when: list.headerItem !== null }
        Binding { target: list.footerItem; property: "content"; value: foot; when: list.footerItem !== null }

        delegate: WalletAssetItem {
            width: root.width
            inset: root.padding
            gap: root.rowGap
            color: root.cardColor
            cellWidths: root.cellWidths
            desktopCells: root.desktopCells
            onDetailRequested: row => assets.openDetail(row)
            onTransferRequested: (row, operation) => assets.openTransfer(row, operation)
        }
    }
}
