pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Wallet

// The desktop overview: the title block, the header card for a signed-in user, and the asset list.
ColumnLayout {
    objectName: "walletOverviewDesktop"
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
    WalletAssetsCard { Layout.fillWidth: true; padding: 0 }
}
