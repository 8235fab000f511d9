import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History

// The transaction-history page: the account title row, the four tabs (trades, orders, deposits, withdrawals) and
// the list of the tab in its frame; a visitor sees the sign-in card instead of the list.
Flickable {
    id: root

    property HistoryScreenState screenState: HistoryScreenState {}
    readonly property int tab: root.screenState.tabIndex

    contentWidth: width
    contentHeight: page.implicitHeight + 2 * page.y
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Component.onCompleted: root.screenState.openHistory()
    Component.onDestruction: root.screenState.closeHistory()

    ColumnLayout {
        id: page
        x: Responsive.sizedWidth(Responsive.isMobile ? Responsive.Low : Responsive.Med)
        y: Responsive.sizedHeight(Responsive.Low)
        width: root.width - 2 * page.x
        spacing: Responsive.responsiveHeight(1, 1.5)

        AccountTitleRow {
            titleKey: "accounts_tab_history"
            icon: IconKeys.named("historyTab")
        }

        GenericTabBar {
            id: tabs
            objectName: "historyTabs"
            Layout.preferredWidth: Math.min(page.width, Responsive.responsiveSize * (Responsive.isMobile ? 1000 : 120))
            maxWidthFactor: 120
            titles: ["TRANSACTION_HISTORY_TRADES", "ORDER_HISTORY", "TRANSACTION_HISTORY_DEPOSITS",
                     "TRANSACTION_HISTORY_WITHDRAWALS"]
            currentIndex: root.tab
            onTabPressed: index => root.screenState.tabPressed(index)
        }

        Loader {
            objectName: "signInCard"
            active: !root.screenState.signedIn
            visible: active
            Layout.fillWidth: true
            source: "qrc:/qt/qml/Mirvex/Summary/view/CardNonLoggedInView.qml"
        }

        AccountContainer {
            visible: root.screenState.signedIn
            Layout.fillWidth: true

            Loader {
                width: parent.width
                sourceComponent: root.tab === 0 ? tradesList : root.tab === 1 ? ordersList : transfersList
            }
        }
    }

    // These frames hold row builders that the paged list of another file builds, which a bound component may
    // not enter under Qt 6.4: the file stays unbound and its components read the page's id from the file's scope.
    // qmllint disable unqualified compiler
    Component {
        id: tradesList
        HistoryListWrapper {
            objectName: "tradesFrame"
            screenState: root.screenState
            listType: HistoryScreenState.Trades
            items: root.screenState.trades
            itemBuilder: Component { TradeItem {} }
        }
    }
    Component {
        id: ordersList
        HistoryListWrapper {
            objectName: "ordersFrame"
            screenState: root.screenState
            listType: HistoryScreenState.Orders
            items: root.screenState.orders
            itemBuilder: Component { OrderItem {} }
        }
    }
    Component {
        id: transfersList
        DepositsWithdrawsList {
            objectName: root.tab === 2 ? "depositsFrame" : "withdrawalsFrame"
            screenState: root.screenState
            listType: root.tab === 2 ? HistoryScreenState.Deposits : HistoryScreenState.Withdraws
            items: root.tab === 2 ? root.screenState.deposits : root.screenState.withdrawals
            checkDepositAction: () => root.screenState.checkDepositStatus()
        }
    }
    // qmllint enable unqualified compiler
}
