pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home

// The desktop home: the top bar, then either the selected pair's trading page or the page of the top tab, with
// the account drawer beside the summary, assets, wallet and card tabs.
Item {
    id: root

    required property DesktopHomeKeyboardListener keyboardScroll
    readonly property HomeViewModel home: HomeViewModel
    readonly property real shares: Math.max(0, root.height - Responsive.responsiveSize * 2) / 576
    readonly property bool pairShown: root.home.selectedPairId !== -1
    readonly property bool drawerShown: !root.pairShown && HomeShell.tabHasDrawer(root.home.topTabIndex)

    // The page title of the top tab (and, on the first tab, of the drawer entry).
    function pageTitle(tab: int, drawer: int): string {
        switch (tab) {
        case 0:
            return drawer === 2 ? "accounts_tab_history" : drawer === 3 ? "accounts_TAB_SECURITY"
                 : drawer === 4 ? "accounts_tab_verification" : drawer === 5 ? "accounts_tab_settings"
                 : "accounts_tab_summary";
        default:
            return HomeShell.barTabTexts[tab] ?? "";
        }
    }

    // The screen of a tab or drawer entry that has its own; "" keeps the shell's titled page.
    function pageSource(tab: int, drawer: int): string {
        if (HomeShell.tabHasDrawer(tab) && drawer === 1)
            return "qrc:/qt/qml/Mirvex/Wallet/view/WalletScreen.qml";
        if (HomeShell.tabHasDrawer(tab) && drawer === 2)
            return "qrc:/qt/qml/Mirvex/History/view/HistoryScreen.qml";
        if (HomeShell.tabHasDrawer(tab) && drawer === 3)
            return "qrc:/qt/qml/Mirvex/Security/view/SecurityScreen.qml";
        if (HomeShell.tabHasDrawer(tab) && drawer === 4)
            return "qrc:/qt/qml/Mirvex/Verification/view/VerificationScreen.qml";
        if (HomeShell.tabHasDrawer(tab) && drawer === 5)
            return "qrc:/qt/qml/Mirvex/Settings/view/SettingsScreen.qml";
        if (HomeShell.tabHasDrawer(tab) && drawer === 6)
            return "qrc:/qt/qml/Mirvex/CreditCard/view/CreditCardScreen.qml";
        if (tab === 0 && (drawer === 0 || drawer === -1))
            return "qrc:/qt/qml/Mirvex/Summary/view/SummaryScreen.qml";
        if (tab === 1)
            return "qrc:/qt/qml/Mirvex/Summary/view/AssetsScreen.qml";
        return "";
    }
    readonly property string featureSource: root.pairShown ? "" : root.pageSource(root.home.topTabIndex,
                                                                                     root.home.drawerIndex)

    // The arrow keys scroll the page that shows: the trading page, quick trade or the tab's page.
    Binding {
        target: root.keyboardScroll
        property: "scrollView"
        value: tradingPage.active ? tradingPage.item : quickTradePage.active ? quickTradePage.item
             : featurePage.active ? featurePage.item : page
    }

    CustomScreenTopBar {
        id: topBar
        objectName: "topBar"
        anchors.left: parent.left
        anchors.right: parent.right
        height: root.shares * 36
    }

    RowLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: root.shares * 540
        spacing: 0

        CustomDrawer {
            objectName: "accountDrawer"
            Layout.fillHeight: true
            Layout.preferredWidth: root.width / 6
            visible: root.drawerShown
            entries: HomeShell.drawerItems(IconKeys.revision)
            selectedIndex: root.home.drawerIndex
            onPressed: index => root.home.drawerOnPressed(index)
        }
        CustomVerticalDivider {
            Layout.fillHeight: true
            visible: root.drawerShown
            thickness: Math.max(1, Responsive.responsiveSize * 0.2)
            color: KitColors.or(Theme.inactiveColor, "#9E9E9E")
        }
        // The trading tab's own page; the other tabs' pages come later.
        Loader {
            id: tradingPage
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: tradingPage.active
            active: root.pairShown || root.home.topTabIndex === 2
            source: "qrc:/qt/qml/Mirvex/ProTrade/view/ProTradeScreenPage.qml"
        }
        ShellPage {
            id: page
            objectName: "homePage"
            visible: !tradingPage.active && !root.home.quickTradeShown && !featurePage.active
            Layout.fillWidth: true
            Layout.fillHeight: true
            title: root.pairShown ? "pro_trade" : root.pageTitle(root.home.topTabIndex, root.home.drawerIndex)
        }
        Loader {
            id: featurePage
            objectName: "featurePage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: !tradingPage.active && !root.home.quickTradeShown && root.featureSource !== ""
            visible: active
            source: root.featureSource
        }
        Loader {
            id: quickTradePage
            objectName: "quickTradePage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: root.home.quickTradeShown
            visible: active
            source: "qrc:/qt/qml/Mirvex/QuickTrade/view/QuickTradeScreen.qml"
        }
    }
}
