pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History

// The frame of every account list: the title row with its actions, a description, the filter row and the paged
// list. `itemBuilder` makes row i (0 is the header, which has no item); `items` is undefined while loading.
ColumnLayout {
    id: root

    required property HistoryScreenState screenState
    property Component itemBuilder
    property var items: undefined
    property int listType: HistoryScreenState.Trades
    property string description: ""
    property bool showFilters: true
    property bool showDownload: true
    property bool showPaging: true
    // The deposit status check, which the wallet's dialogs provide.
    property var checkDepositAction: null

    readonly property var titles: ["TRANSACTION_HISTORY_TITLE_TRADES", "ORDER_HISTORY", "TRANSACTION_HISTORY_TITLE_DEPOSITS",
                                   "TRANSACTION_HISTORY_TITLE_WITHDRAWALS", "SESSIONS_HISTORY_TITLE", "LOGINS_HISTORY_TITLE"]
    readonly property var emptyTexts: ["NO_ACTIVE_TRADES", "NO_ACTIVE_ORDERS", "NO_ACTIVE_DEPOSITS", "NO_ACTIVE_WITHDRAWALS",
                                       "NO_SESSIONS", "NO_LOGINS"]
    readonly property var emptyIcons: ["noTradeIcon", "noActiveOrderIcon", "noDepositIcon", "noWithdrawalIcon", "", ""]
    readonly property bool loaded: root.items !== undefined && root.items !== null
    readonly property bool isTransfer: root.listType === HistoryScreenState.Deposits
                                       || root.listType === HistoryScreenState.Withdraws
    readonly property bool isSecurity: root.listType === HistoryScreenState.Sessions
                                       || root.listType === HistoryScreenState.Logins
    readonly property bool showCheck: root.listType === HistoryScreenState.Deposits
    readonly property bool showDownloadLink: root.loaded && root.items.length > 0
                                             && root.listType !== HistoryScreenState.Orders

    spacing: Responsive.responsiveHeight(0.8, 1)

    // Title row.
    RowLayout {
        visible: root.showDownload
        Layout.fillWidth: true
        spacing: Responsive.responsiveWidth(1, 1.5)

        BaseText {
            objectName: "listTitle"
            text: root.titles[root.listType]
            capitalizeAllWords: true
            textAlign: "start"
            textStyleType: TextStyleTypes.MediumTitle
            Accessible.role: Accessible.Heading
        }
        Item { Layout.fillWidth: true }
        GridLayout {
            columns: Responsive.isMobile && root.showCheck && root.showDownloadLink ? 1 : 2
            columnSpacing: Responsive.responsiveWidth(1, 1.5)
            rowSpacing: 4
            HistoryLink {
                objectName: "checkDepositLink"
                visible: root.showCheck
                text: "DEPOSIT_STATUS_CHECK_DEPOSIT_STATUS"
                icon: IconKeys.named("search")
                action: () => {
                    if (typeof root.checkDepositAction === "function")
                        root.checkDepositAction();
                }
            }
            HistoryLink {
                objectName: "downloadLink"
                visible: root.showDownloadLink
                text: "TRANSACTION_HISTORY_TEXT_DOWNLOAD"
                icon: IconKeys.named("dataDownload")
                action: () => root.screenState.download(root.listType)
            }
        }
        HistoryLink {
            objectName: "refreshLink"
            text: "refresh"
            icon: IconKeys.named("refreshIcon")
            action: () => root.screenState.refresh()
        }
    }

    NotFittedText {
        visible: root.description !== ""
        Layout.fillWidth: true
        text: root.description
        translated: false
        maxLines: 4
        textStyleType: TextStyleTypes.MediumBody
    }

    // Filter row: one row off mobile, three lines on mobile.
    GridLayout {
        objectName: "filterRow"
        visible: root.showFilters
        Layout.fillWidth: true
        columns: Responsive.isMobile ? 1 : 4
        columnSpacing: Responsive.responsiveWidth(1, 1)
        rowSpacing: Responsive.responsiveHeight(0.6)

        RowLayout {
            spacing: Responsive.responsiveWidth(0.8, 0.6)
            BaseText {
                visible: root.isTransfer || root.isSecurity
                text: Translations.revision >= 0 ? Translations.tr("status") + ":" : ""
                translated: false
                capitalize: true
            }
            HistoryPopMenu {
                objectName: "statusMenu"
                visible: root.isTransfer || root.isSecurity
                accessibleName: "Status"
                items: root.screenState.statusItems(root.listType)
                choice: {
                    void Translations.revision;
                    const s = root.screenState.statusFilter;
                    if (s === "" || root.isSecurity)
                        return s;
                    const t = Translations.tr(s);
                    return t.charAt(0).toUpperCase() + t.slice(1);
                }
                onChosen: text => root.screenState.chooseStatus(text)
            }
            BaseText {
                visible: root.isTransfer
                text: Translations.revision >= 0 ? Translations.tr("ASSET_TXT") + ":" : ""
                translated: false
            }
            HistoryPopMenu {
                objectName: "assetMenu"
                visible: root.isTransfer
                accessibleName: "Asset"
                items: root.isTransfer ? root.screenState.assetItems() : []
                icons: root.isTransfer ? root.screenState.assetIcons() : []
                buttonIcon: root.screenState.assetIcon
                choice: root.screenState.assetFilter
                onChosen: text => root.screenState.chooseAsset(text)
            }
            BaseText {
                visible: !root.isTransfer && !root.isSecurity
                text: Translations.revision >= 0 ? Translations.tr("PAIR") + ":" : ""
                translated: false
            }
            HistoryPopMenu {
                objectName: "pairMenu"
                visible: !root.isTransfer && !root.isSecurity
                accessibleName: "Pair"
                items: visible ? root.screenState.pairItems() : []
                icons: visible ? root.screenState.pairIcons() : []
                buttonIcon: root.screenState.pairFilter !== "" ? root.screenState.pairIcon(root.screenState.pairFilter) : ""
                choice: root.screenState.pairFilter
                onChosen: text => root.screenState.choosePair(text)
            }
        }
        CustomVerticalDivider {
            visible: !Responsive.isMobile
            Layout.preferredHeight: Responsive.responsiveSize * 3
            color: KitColors.or(Theme.inactiveTextColor, "grey")
        }
        PeriodChips {
            screenState: root.screenState
        }
        BaseText {
            id: rangeText
            objectName: "dateRangeText"
            visible: root.screenState.periodOption === 5
            readonly property bool set: root.screenState.hasRange
            text: {
                void Translations.revision;
                return rangeText.set ? root.screenState.rangeText
                                     : Translations.tr("START_DATE") + " - " + Translations.tr("END_DATE");
            }
            translated: false
            underline: true
            color: rangeText.set ? Theme.textColor : Theme.inactiveTextColor
            clickAction: () => {
                const now = new Date();
                picker.initialStart = rangeText.set ? root.screenState.rangeStart : new Date(now.getTime() - 14 * 86400000);
                picker.initialEnd = rangeText.set ? root.screenState.rangeEnd : now;
                picker.open();
            }
        }
    }

    DateRangePicker {
        id: picker
        objectName: "rangePicker"
        screenState: root.screenState
        onRangeChosen: (start, end) => root.screenState.setRange(start, end)
    }

    PagedList {
        objectName: "pagedList"
        Layout.fillWidth: true
        itemBuilder: root.itemBuilder
        items: root.items
        emptyText: root.emptyTexts[root.listType]
        emptyImage: root.emptyIcons[root.listType] !== "" ? IconKeys.named(root.emptyIcons[root.listType]) : ""
        count: root.screenState.count
        page: root.screenState.page
        showPager: root.showPaging
        viewModel: root.screenState.viewModel
        scrollableRows: root.loaded ? root.items.length + 1 : 0
    }
}
