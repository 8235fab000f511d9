pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Summary
import Mirvex.Wallet

// The phone's overview: the breakdown link (ring and coin selector), the balance card and the asset list; a
// guest sees the sign-in card.
ColumnLayout {
    objectName: "walletOverviewMobile"
    spacing: Responsive.responsiveHeight(1.2)

    BalanceCardData { id: cardData }

    CardNonLoggedInView {
        visible: !HomeViewModel.isLoggedIn
        Layout.fillWidth: true
    }
    RowLayout {
        objectName: "breakdownLink"
        visible: HomeViewModel.isLoggedIn
        BaseText { id: breakdownText; text: "show_asset_breakdown" }
        BaseIcon { icon: "keyboard_arrow_right"; color: Theme.inactiveTextColor }
        PressArea {
            Layout.fillWidth: true
            Layout.fillHeight: true
            name: breakdownText.shownText
            onActivated: WalletViewModel.toggleAssetBreakdown()
        }
    }
    ColumnLayout {
        visible: HomeViewModel.isLoggedIn && WalletViewModel.showAssetBreakdown
        Layout.fillWidth: true
        WalletChart {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Responsive.responsiveSize * 46
            Layout.preferredHeight: Responsive.responsiveSize * 46
            allocation: WalletAllocationModel {
                summary: SummaryViewModel
                stream: HomeStreamViewModel
            }
            showCenterPercentage: true
        }
        WalletCurrencySelector { Layout.fillWidth: true }
    }
    Rectangle {
        visible: HomeViewModel.isLoggedIn
        Layout.fillWidth: true
        color: KitColors.or(Theme.sidebarPopupColor, "#1d1d1d")
        implicitHeight: card.implicitHeight + Responsive.responsiveHeight(3)
        BalancePerformanceCard {
            id: card
            anchors.centerIn: parent
            width: parent.width - Responsive.responsiveWidth(4)
            cardData: cardData
        }
    }
    CustomDivider {
        visible: HomeViewModel.isLoggedIn
        Layout.fillWidth: true
        thickness: 1.4
        color: Theme.textColor
        customIndent: 0
    }
    BaseText {
        visible: HomeViewModel.isLoggedIn
        text: "WALLET_ALL_ASSETS"
        textAlign: "start"
        fontWeight: 600
        capitalizeAll: true
    }
    WalletAssetsCard { visible: HomeViewModel.isLoggedIn; Layout.fillWidth: true }
}
