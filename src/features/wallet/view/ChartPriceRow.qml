pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Summary
import Mirvex.Wallet

// The desktop wallet's header card: the allocation ring, the estimated total with the P&L (while the balance
// history is on) and the 7-day trend.
Rectangle {
    id: root

    color: KitColors.alpha(KitColors.or(Theme.sidebarPopupColor, "#1d1d1d"), 0.6)
    implicitHeight: row.implicitHeight + 2 * Responsive.sizedHeight(Responsive.MedHigh)

    BalanceCardData { id: probe }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: Responsive.sizedHeight(Responsive.MedHigh)
        spacing: Responsive.responsiveWidth(9)

        WalletChart {
            objectName: "walletRing"
            Layout.preferredWidth: Responsive.responsiveSize * 26
            Layout.preferredHeight: Responsive.responsiveSize * 26
            allocation: WalletAllocationModel {
                summary: SummaryViewModel
                stream: HomeStreamViewModel
            }
            showCenterPercentage: true
        }
        BalancePerformanceCard {
            visible: probe.active
            cardData: probe
            showChart: false
            alignment: Qt.AlignLeft
        }
        Item { Layout.fillWidth: true }
        BalancePerformanceCard {
            Layout.preferredWidth: Responsive.responsiveSize * 45
            cardData: probe
            showTotal: false
            showPl: false
            showChart: true
        }
    }
}
