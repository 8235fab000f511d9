pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Wallet

// The wallet pages' title block: icon and title, a rule, and the links to deposit, withdraw, addresses and
// history.
ColumnLayout {
    id: root

    spacing: Responsive.responsiveHeight(0.6)
    readonly property bool desktop: !Responsive.isMobile
    WalletPageState { id: pageState }

    WalletTitleIconRow {}
    CustomDivider {
        Layout.fillWidth: true
        thickness: 0.16 * Responsive.responsiveSize
        color: KitColors.alpha(Theme.textColor, 0.8)
        customIndent: 0
    }
    RowLayout {
        Layout.fillWidth: true
        BaseText {
            Layout.fillWidth: true
            text: "ALL_WALLET_ASSETS"
            textAlign: "start"
            textStyleType: TextStyleTypes.SmallBody
            color: Theme.textColor
        }
        Repeater {
            model: [
                { key: "WALLET_BUTTON_BASE_DEPOSIT", run: () => HomeViewModel.openDepositScreen("", root.desktop) },
                { key: "WALLET_BUTTON_BASE_WITHDRAW", run: () => HomeViewModel.openWithdrawScreen("", root.desktop) },
                { key: "ADDRESSES_TITLE", run: () => HomeViewModel.openAddressesScreen(root.desktop) },
                { key: "accounts_tab_history", run: () => pageState.openHistory(root.desktop, 0) }
            ]
            delegate: BaseTextButton {
                required property var modelData
                objectName: "titleLink_" + modelData.key
                text: modelData.key
                underline: true
                color: Theme.highlightColor
                textStyleType: TextStyleTypes.SmallBody
                pressedAction: modelData.run
            }
        }
    }
}
