pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Wallet

// The wallet's estimated total, the P&L of the period and, when `showChart`, the 7-day trend; the trend and the
// P&L open the balance performance. Its history and P&L are fetched once, when it is made.
ColumnLayout {
    id: root

    property bool showChart: true
    property bool showTotal: true
    property bool showPl: true
    // Shared by the cards of one overview: each set fetches once.
    required property BalanceCardData cardData
    property int alignment: Qt.AlignHCenter

    spacing: Responsive.responsiveHeight(0.6)

    WalletPageState { id: pageState }
    function openPerformance(): void {
        pageState.openOperation(4)
    }

    BaseText {
        visible: root.showTotal
        Layout.alignment: root.alignment
        text: "WALLET_ESTIMATED_TOTAL_BALANCE"
        fontWeight: Font.Bold
        textStyleType: TextStyleTypes.MediumBody
    }
    Item {
        visible: root.showTotal
        Layout.alignment: root.alignment
        implicitWidth: pageState.totalText === "" ? Responsive.responsiveWidth(28) : total.implicitWidth
        implicitHeight: pageState.totalText === "" ? Responsive.heightUnit * 3.2 : total.implicitHeight
        ShimmeredWidget {
            anchors.fill: parent
            visible: pageState.totalText === ""
        }
        BaseText {
            id: total
            objectName: "walletTotal"
            visible: pageState.totalText !== ""
            text: pageState.totalText
            translated: false
            textStyleType: Responsive.isMobile ? TextStyleTypes.MediumDisplay : TextStyleTypes.LargeTitle
        }
    }
    Item {
        visible: root.showPl && root.cardData.active
        Layout.alignment: root.alignment
        implicitWidth: root.cardData.plLoading ? Responsive.responsiveWidth(50) : pl.implicitWidth
        implicitHeight: root.cardData.plLoading ? Responsive.heightUnit * (Responsive.isMobile ? 3 : 5) : pl.implicitHeight
        ShimmeredWidget {
            anchors.fill: parent
            visible: root.cardData.plLoading
        }
        PlRow {
            id: pl
            visible: !root.cardData.plLoading
            failed: root.cardData.plFailed
            figures: root.cardData.plText
            sign: root.cardData.plSign
            days: root.cardData.plDays
            clickable: true
            onOpened: root.openPerformance()
        }
    }
    CustomDivider {
        visible: !Responsive.isMobile && root.showChart && root.cardData.active
        Layout.alignment: root.alignment
        Layout.preferredWidth: Responsive.responsiveSize * 26
    }
    BaseText {
        visible: root.showChart && root.cardData.active
        Layout.alignment: Qt.AlignHCenter
        text: "7_day_performance_trend"
        textStyleType: TextStyleTypes.MediumBody
    }
    Item {
        visible: root.showChart && root.cardData.active
        Layout.fillWidth: true
        Layout.preferredHeight: width / 3.3
        ShimmeredWidget {
            anchors.fill: parent
            visible: root.cardData.historyLoading
        }
        WalletPerformanceChart {
            id: miniChart
            objectName: "miniChart"
            anchors.fill: parent
            visible: !root.cardData.historyLoading && hasData
            source: root.cardData
            mobile: Responsive.isMobile
            unit: Responsive.responsiveSize
            lineColor: KitColors.or(Theme.textColor, "white")
        }
        DataErrorWidget {
            anchors.fill: parent
            visible: !root.cardData.historyLoading && !miniChart.hasData
            text: miniChart.errorText
        }
        PressArea {
            name: Translations.revision >= 0 ? Translations.tr("7_day_performance_trend") : ""
            onActivated: root.openPerformance()
        }
    }
}
