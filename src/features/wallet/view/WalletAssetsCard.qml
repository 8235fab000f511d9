pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Summary
import Mirvex.Wallet

// The asset list card: "balances" with the search button, or the search row; hide-zero and the dust link; the
// column titles and one row per coin. A guest sees the sign-in prompt.
// The card is the overview's one scroller: the page's own parts above it (`lead`) and the card's title rows are the
// list's header, and only the rows in view (and a screen's worth around them) exist, so a balance that moves a row
// redraws the few rows on show rather than every row of the card.
Item {
    id: root
    objectName: "walletAssetsCard"

    property real padding: Responsive.responsiveWidth(2)
    // The overview's parts above the card; they scroll with it.
    property Item lead: null
    // Room above the first part and below the card.
    property real topSpace: 0
    property real endSpace: 0
    // A guest sees the sign-in prompt in place of the card; the phone's overview shows its own instead.
    property bool guestPrompt: true
    readonly property bool signedIn: HomeViewModel.isLoggedIn
    readonly property color cardColor: KitColors.or(Theme.sidebarPopupColor, "#1d1d1d")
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
    // After the list has placed its header (a timer, which goes with the card, rather than a call that outlives it).
    Timer {
        id: keepTopLater
        interval: 0
        onTriggered: root.keepTop()
    }
    RowFocusOrder { content: list.contentItem }

    // The list's header: the overview's parts and the card's title rows.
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
        // A guest's prompt, on the card's colour.
        Rectangle {
            visible: !root.signedIn && root.guestPrompt
            width: head.width
            height: visible ? promptLoader.implicitHeight : 0
            color: root.cardColor
            Loader {
                id: promptLoader
                width: parent.width
                active: parent.visible
                // By address: an inline component here would be bound to the header's context, which the list
                // makes apart, and Qt refuses to build it there.
                source: "qrc:/qt/qml/Mirvex/Summary/view/NonLoggedInView.qml"
            }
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

                RowLayout {
                    visible: !WalletViewModel.showSearchBox
                    Layout.fillWidth: true
                    BaseText {
                        Layout.fillWidth: true
                        text: "balances"
                        textAlign: "start"
                        fontWeight: Font.Bold
                        textStyleType: TextStyleTypes.MediumBody
                    }
                    BaseIconButton {
                        objectName: "openSearch"
                        icon: "search"
                        iconColor: Theme.highlightColor
                        accessibleName: Translations.revision >= 0 ? Translations.tr("search_txt") : "search"
                        pressedAction: () => { WalletViewModel.showSearchBox = true }
                    }
                }
                WalletSearchRow {
                    id: searchRow
                    visible: WalletViewModel.showSearchBox
                    Layout.fillWidth: true
                    closeAction: () => { WalletViewModel.showSearchBox = false }
                    onTextChanged: root.searchText = searchRow.text
                    // However the row opens, typing goes to its field.
                    onVisibleChanged: {
                        if (searchRow.visible)
                            searchRow.focusField()
                    }
                    Connections {
                        target: WalletViewModel
                        function onChanged() {
                            if (!WalletViewModel.showSearchBox && searchRow.text !== "")
                                searchRow.clear()
                        }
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
    // The list's footer: the card's bottom padding and the room below it.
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
    // (The list is a child, not the card itself: Qt 6.4 makes a root list's rows in its user's context, where the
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
