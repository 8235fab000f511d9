pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Summary
import Mirvex.Wallet

// The phone's overview: the breakdown link (ring and coin selector), the balance card and the asset list, which
// scrolls them all as one page; a guest sees the sign-in card. The end leaves room for the floating buttons.
Item {
    objectName: "walletOverviewMobile"

    WalletAssetsCard {
        anchors.fill: parent
        guestPrompt: false
        topSpace: Responsive.responsiveHeight(1)
        endSpace: Responsive.responsiveHeight(11)
        lead: ColumnLayout {
            spacing: Responsive.responsiveHeight(1.2)

            BalanceCardData { id: cardData }

            CardNonLoggedInView {
                visible: !HomeViewModel.isLoggedIn
                Layout.fillWidth: true
            }
            Item {
                objectName: "breakdownLink"
                visible: HomeViewModel.isLoggedIn
                Layout.fillWidth: true
                implicitHeight: linkRow.implicitHeight
                RowLayout {
                    id: linkRow
                    BaseText { id: breakdownText; text: "show_asset_breakdown" }
                    BaseIcon { icon: "keyboard_arrow_right"; color: Theme.inactiveTextColor }
                }
                PressArea {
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
            // The gap above the card.
            Item { visible: HomeViewModel.isLoggedIn; implicitHeight: 0 }
        }
    }
}
