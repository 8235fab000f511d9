pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Wallet

// The desktop overview: the title block, the header card for a signed-in user, and the asset list, which scrolls
// them all as one page.
Item {
    objectName: "walletOverviewDesktop"

    WalletAssetsCard {
        anchors.fill: parent
        padding: 0
        topSpace: Responsive.responsiveHeight(2)
        endSpace: Responsive.responsiveHeight(2)
        lead: ColumnLayout {
            spacing: Responsive.responsiveHeight(1.5)
            WalletTitleColumn { Layout.fillWidth: true }
            ChartPriceRow {
                visible: HomeViewModel.isLoggedIn
                Layout.fillWidth: true
            }
            CustomDivider {
                visible: HomeViewModel.isLoggedIn
                Layout.fillWidth: true
                thickness: 0.16 * Responsive.responsiveSize
                color: KitColors.alpha(Theme.textColor, 0.8)
                customIndent: 0
            }
            // The gap above the card.
            Item { implicitHeight: 0 }
        }
    }
}
