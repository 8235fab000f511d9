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

    // -1 overview; the sub-screens in the view model's order.
    readonly property int operation: WalletViewModel.operationType
    readonly property string routeName: root.operation === 3 ? "duster"
                                      : root.operation === 4 ? "performance"
                                      : root.operation < 0 ? (Responsive.isMobile ? "mobile" : "desktop")
                                      : root.operation === 0 ? (pageState.selectedIsFiat ? "fiat" : "deposit")
                                      : root.operation === 1 ? (pageState.selectedIsFiat ? "fiat" : "withdraw")
                                      : root.operation === 5 ? "addresses"
                                      : "detail"

    WalletPageState { id: pageState }

    function sourceOf(route: string): string {
        const base = "qrc:/qt/qml/Mirvex/Wallet/view/"
        switch (route) {
        case "duster": return base + "WalletDusterScreen.qml"
        case "performance": return base + "BalancePerformanceScreen.qml"
        case "mobile": return base + "WalletOverviewMobile.qml"
        case "desktop": return base + "WalletOverviewDesktop.qml"
        case "fiat": return base + "FiatPlaceholderPage.qml"
        case "deposit": return base + "DepositCoinScreen.qml"
        case "withdraw": return base + "WithdrawCoinScreen.qml"
        case "addresses": return base + "AddressesScreen.qml"
        default: return base + "CurrencyDetailScreen.qml"
        }
    }

    mobile: Component {
        Item {
            implicitHeight: router.implicitHeight + Responsive.responsiveHeight(12)
            Loader {
                id: router
                objectName: "walletRouter"
                property string route: root.routeName
                x: Responsive.responsiveWidth(3)
                y: Responsive.responsiveHeight(1)
                width: parent.width - 2 * x
                source: root.sourceOf(router.route)
            }
        }
    }
    desktop: Component {
        Item {
            implicitHeight: router.implicitHeight + Responsive.responsiveHeight(4)
            Loader {
                id: router
                objectName: "walletRouter"
                property string route: root.routeName
                x: Responsive.responsiveWidth(2)
                y: Responsive.responsiveHeight(2)
                width: parent.width - 2 * x
                source: root.sourceOf(router.route)
            }
        }
    }
    // The phone's deposit and withdraw buttons float at the bottom of the overview.
    overlay: Component {
        Item {
            anchors.fill: parent
            RowLayout {
                objectName: "stickyButtons"
                visible: Responsive.isMobile && root.operation < 0
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: Responsive.responsiveWidth(3)
                spacing: Responsive.responsiveWidth(3)
                StickyButton {
                    objectName: "stickyDeposit"
                    Layout.fillWidth: true
                    fixedWidth: width
                    text: "WALLET_BUTTON_BASE_DEPOSIT"
                    action: () => HomeViewModel.openDepositScreen("", false)
                }
                StickyButton {
                    objectName: "stickyWithdraw"
                    Layout.fillWidth: true
                    fixedWidth: width
                    isHighlighted: false
                    text: "WALLET_BUTTON_BASE_WITHDRAW"
                    action: () => HomeViewModel.openWithdrawScreen("", false)
                }
            }
        }
    }
}
