pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home

// The page of the selected bottom tab on a mobile-shaped window: its sub-tab bar and the sub-tab's page; quick
// trade and the more menu are single pages. The markets pages are the trading panels of the selected pair.
Item {
    id: root

    readonly property HomeViewModel home: HomeViewModel
    readonly property int tab: root.home.bottomBarPosition
    readonly property var subTabs: BottomBarItems.items[root.tab].subTabs
    readonly property bool markets: root.tab === 1
    readonly property int startIndex: root.tab === 3 ? root.home.walletTabIndex : root.home.mobileTabBarIndex

    objectName: "mobileHome"

    // The screen of a bottom tab's sub-tab that has its own; "" keeps the shell's titled page.
    function pageSource(tab: int, subTab: int): string {
        if (tab === 3 && subTab === 0)
            return "qrc:/qt/qml/Mirvex/Wallet/view/WalletScreen.qml";
        if (tab === 3 && subTab === 1)
            return "qrc:/qt/qml/Mirvex/History/view/HistoryScreen.qml";
        if (tab === 0 && subTab === 1)
            return "qrc:/qt/qml/Mirvex/Security/view/SecurityScreen.qml";
        if (tab === 0 && subTab === 2)
            return "qrc:/qt/qml/Mirvex/Verification/view/VerificationScreen.qml";
        if (tab === 4)
            return "qrc:/qt/qml/Mirvex/Verification/more_bar/view/MoreBarScreen.qml";
        if (tab === 0 && subTab === 3)
            return "qrc:/qt/qml/Mirvex/Settings/view/SettingsScreen.qml";
        if (tab === 0 && subTab === 0)
            return "qrc:/qt/qml/Mirvex/Summary/view/SummaryScreen.qml";
        return "";
    }
    readonly property string featureSource: root.pageSource(root.tab, root.home.mobileTabBarIndex)

    // The sub-tab the bottom tab starts on; only while this shape shows, as it moves the home's tab controller.
    // The markets page starts on the sub-tab the trading view model keeps.
    function start(): void {
        if (root.visible && !root.markets)
            root.home.setMobileTabBarIndex(root.startIndex);
    }
    Component.onCompleted: root.start()
    // Moving the tab controller notifies the tab itself: the start waits until this change has been handed on.
    // Queued as the screen's own method, which the engine drops when the screen has gone by then; a function made
    // here would run against the gone screen.
    onTabChanged: Qt.callLater(root.start)
    onVisibleChanged: Qt.callLater(root.start)

    ColumnLayout {
        anchors.fill: parent
        spacing: Responsive.responsiveHeight(0.4)

        GenericTabBar {
            id: subTabBar
            objectName: "subTabs"
            Layout.fillWidth: true
            visible: root.subTabs.length > 0
            titles: root.subTabs
            currentIndex: root.home.mobileTabBarIndex
            onTabPressed: index => {
                root.home.mobileTabAction(index);
                subTabBar.currentIndex = Qt.binding(() => root.home.mobileTabBarIndex);
            }
        }
        ShellPage {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.tab !== 2 && !root.markets && root.featureSource === ""
            title: root.subTabs.length > 0 ? (root.subTabs[root.home.mobileTabBarIndex] ?? root.subTabs[0])
                                           : BottomBarItems.items[root.tab].label
        }
        Loader {
            objectName: "featurePage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: root.tab !== 2 && !root.markets && root.featureSource !== "" && root.visible
            visible: active
            source: root.featureSource
        }
        Loader {
            objectName: "marketsPage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: root.markets && root.visible
            visible: active
            source: "qrc:/qt/qml/Mirvex/ProTrade/view/MobileMarketsTab.qml"
        }
        Loader {
            objectName: "quickTradePage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            active: root.tab === 2
            visible: active
            source: "qrc:/qt/qml/Mirvex/QuickTrade/view/QuickTradeScreen.qml"
        }
    }
}
