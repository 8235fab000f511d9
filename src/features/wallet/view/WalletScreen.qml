pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Summary
import Mirvex.Wallet

// The wallet page: the overview or the one sub-screen that the wallet view model's operation type names. Leaving
// the page returns it to the overview.
BaseView {
    id: root

    objectName: "walletScreen"
    viewModelName: "WalletViewModel"
    scrollable: true
    pageScaffold: true
    centered: true
    initialise: () => Qt.callLater(() => AddressBookViewModel.load())

    // The sub-screen on show, or -1 for the overview.
    property int shownOperation: -1

    // A sub-screen that opens takes the keyboard focus on its first control, so Tab goes on inside it; so does the
    // overview that a sub-screen returns to. The control that opened it went with the old page. At once, so that a
    // dialog the new page opens later (the tag warning) keeps the focus it takes.
    function focusOpened(page: Item) {
        const operation = WalletViewModel.operationType;
        const moved = operation >= 0 || root.shownOperation >= 0;
        root.shownOperation = operation;
        if (page && moved)
            root.focusFirstControl(page);
    }
    function focusFirstControl(page: Item) {
        if (!page)
            return;
        let item = page;
        for (let i = 0; i < 200; ++i) {
            item = item.nextItemInFocusChain(true);
            if (!item || item === page)
                return;
            for (let up = item.parent; up; up = up.parent) {
                if (up === page) {
                    // Moved by code: the focus ring shows when a key opened the page, not a click.
                    item.forceActiveFocus(Qt.OtherFocusReason);
                    return;
                }
            }
        }
    }

    // The overview fills the page and scrolls in its own list, which makes only the rows in view; a sub-screen
    // is as tall as it needs and scrolls with the page.
    mobile: Component {
        Item {
            id: page
            readonly property bool overview: routes.isOverview(WalletViewModel.operationType)
            implicitHeight: page.overview ? 0 : router.implicitHeight + Responsive.responsiveHeight(12)
            WalletPageState { id: routes }
            Loader {
                id: router
                objectName: "walletRouter"
                x: Responsive.responsiveWidth(3)
                y: page.overview ? 0 : Responsive.responsiveHeight(1)
                width: parent.width - 2 * x
                height: page.overview ? page.height : implicitHeight
                source: routes.routeSource(WalletViewModel.operationType, true)
                onLoaded: root.focusOpened(router.item as Item)
            }
        }
    }
    desktop: Component {
        Item {
            id: page
            readonly property bool overview: routes.isOverview(WalletViewModel.operationType)
            implicitHeight: page.overview ? 0 : router.implicitHeight + Responsive.responsiveHeight(4)
            WalletPageState { id: routes }
            Loader {
                id: router
                objectName: "walletRouter"
                x: Responsive.responsiveWidth(2)
                y: page.overview ? 0 : Responsive.responsiveHeight(2)
                width: parent.width - 2 * x
                height: page.overview ? page.height : implicitHeight
                source: routes.routeSource(WalletViewModel.operationType, false)
                onLoaded: root.focusOpened(router.item as Item)
            }
        }
    }

    // The phone's deposit and withdraw buttons float at the bottom of the overview.
    RowLayout {
        id: stickyRow
        objectName: "stickyButtons"
        z: 2
        visible: Responsive.isMobile && WalletViewModel.operationType < 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Responsive.responsiveWidth(3)
        spacing: Responsive.responsiveWidth(3)
        StickyButton {
            objectName: "stickyDeposit"
            fixedWidth: (stickyRow.width - stickyRow.spacing) / 2
            text: "WALLET_BUTTON_BASE_DEPOSIT"
            action: () => HomeViewModel.openDepositScreen("", false)
        }
        StickyButton {
            objectName: "stickyWithdraw"
            fixedWidth: (stickyRow.width - stickyRow.spacing) / 2
            isHighlighted: false
            text: "WALLET_BUTTON_BASE_WITHDRAW"
            action: () => HomeViewModel.openWithdrawScreen("", false)
        }
    }
}
