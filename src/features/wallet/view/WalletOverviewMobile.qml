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
    ClickableArrowedWidget {
        objectName: "breakdownLink"
        visible: HomeViewModel.isLoggedIn
        accessibleName: Translations.revision >= 0 ? Translations.tr("show_asset_breakdown") : ""
        textComponent: BaseText { text: "show_asset_breakdown" }
        tapAction: () => WalletViewModel.toggleAssetBreakdown()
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
