import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Summary

// The account summary page: the level card, the wallet distribution with the coins strip, the markets table and
// the account details; its centre pane shows the summary's sub-screen instead where this window shape has one.
Flickable {
    id: root

    readonly property SummaryViewModel summary: SummaryViewModel
    readonly property HomeViewModel home: HomeViewModel
    readonly property bool mobile: Responsive.isMobile
    readonly property int screenType: root.summary.summaryScreenType
    readonly property bool signedIn: root.home.isLoggedIn
    // On desktop the coin pane and the fees page live on the assets tab: the summary keeps its main layout.
    readonly property string centre: {
        switch (root.screenType) {
        case SummaryScreenTypes.Referral:
            return "referral";
        case SummaryScreenTypes.Assets:
            return "assets";
        case SummaryScreenTypes.FeesLimits:
            return root.mobile ? "fees" : "main";
        case SummaryScreenTypes.CoinInfo:
            return root.mobile ? "coin" : "main";
        default:
            return "main";
        }
    }
    readonly property real gap: Responsive.heightUnit * 2

    objectName: "summaryScreen"
    contentWidth: width
    contentHeight: pane.implicitHeight + root.gap * 2
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Rectangle {
        parent: root
        anchors.fill: parent
        z: -1
        color: KitColors.or(Theme.baseBackgroundColor, Theme.isLight ? "#f8f8f8" : "#121316")
    }

    Component.onCompleted: root.summary.initView()
    Component.onDestruction: root.summary.disposeView()

    Connections {
        target: root.summary
        function onScrollToSummary() {
            scrollAnimation.to = Math.max(0, Math.min(pane.y, root.contentHeight - root.height));
            scrollAnimation.restart();
        }
    }
    NumberAnimation {
        id: scrollAnimation
        target: root
        property: "contentY"
        duration: 1000
        easing.type: Easing.InOutCubic
    }
    function scrollIntoView(item: Item): void {
        const y = item.mapToItem(root.contentItem, 0, 0).y + item.height / 2 - root.height / 2;
        scrollAnimation.to = Math.max(0, Math.min(y, root.contentHeight - root.height));
        scrollAnimation.restart();
    }

    TierCardsModel {
        id: tierCards
        ready: root.home.isDataLoaded
        summary: root.summary
    }

    // The centre pane; the summary's scroll anchor.
    ColumnLayout {
        id: pane
        objectName: "summaryPane"
        x: Responsive.responsiveWidth(root.mobile ? 3 : 3)
        y: root.gap
        width: root.width - 2 * x
        spacing: root.gap

        // --- main layout
        RowLayout {
            visible: root.centre === "main" && !root.mobile
            spacing: Responsive.responsiveWidth(1)
            BaseImage {
                path: IconKeys.named("summaryTab") !== "" ? IconKeys.named("summaryTab") : "images/tab-summary.svg"
                widthFactor: 3
                color: Theme.textColor
            }
            BaseText {
                text: "accounts_tab_summary"
                textStyleType: TextStyleTypes.LargeBody
                fontWeight: Font.DemiBold
            }
        }
        GridLayout {
            visible: root.centre === "main"
            Layout.fillWidth: true
            columns: root.mobile ? 1 : 2
            columnSpacing: Responsive.responsiveWidth(2)
            rowSpacing: root.gap
            SummaryCard {
                objectName: "levelCardFrame"
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                Layout.alignment: Qt.AlignTop
                Layout.preferredHeight: root.mobile ? implicitHeight
                                                    : Math.min(Math.max(implicitHeight, assetsCard.implicitHeight),
                                                               Responsive.windowHeight * (root.signedIn ? 0.46 : 0.4025))
                AccountLevelCard {
                    width: parent.width
                    tiers: tierCards
                }
            }
            SummaryCard {
                id: assetsCard
                objectName: "assetsCardFrame"
                Layout.fillWidth: true
                Layout.preferredWidth: 4
                Layout.preferredHeight: Responsive.windowHeight * (root.mobile ? (root.signedIn ? 0.76 : 0.52) * 0.6
                                                                                : (root.signedIn ? 0.46 : 0.4025))
                implicitHeight: Responsive.windowHeight * 0.3
                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0
                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredHeight: 43
                        WalletAllocationModel {
                            id: allocation
                            summary: root.summary
                            stream: HomeStreamViewModel
                        }
                        RowLayout {
                            anchors.fill: parent
                            visible: root.signedIn
                            WalletChart {
                                Layout.fillHeight: true
                                Layout.preferredWidth: height
                                allocation: allocation
                                showOpenWallet: true
                            }
                            WalletPercentages {
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                allocation: allocation
                            }
                        }
                        CardNonLoggedInView {
                            anchors.fill: parent
                            visible: !root.signedIn
                        }
                    }
                    CoinsList {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredHeight: 10
                        Layout.minimumHeight: Responsive.heightUnit * (root.signedIn ? 11 : 9)
                    }
                }
            }
        }
        SummaryCard {
            objectName: "marketsCard"
            visible: root.centre === "main"
            Layout.fillWidth: true
            MarketList {
                width: parent.width
                showSearch: true
                rowCount: root.summary.marketLength
            }
        }
        SummaryCard {
            objectName: "detailsCard"
            visible: root.centre === "main"
            Layout.fillWidth: true
            AccountDetails {
                width: parent.width
                tiers: tierCards
                scrollTo: root.mobile ? (item => root.scrollIntoView(item)) : null
            }
        }

        // --- sub-screens
        Loader {
            objectName: "assetsPane"
            active: root.centre === "assets"
            visible: active
            Layout.fillWidth: true
            Layout.preferredHeight: item ? (item as Item).implicitHeight : 0
            sourceComponent: AssetsScreen {
                isInSummary: true
                interactive: false
            }
        }
        Loader {
            objectName: "coinPane"
            active: root.centre === "coin"
            visible: active
            Layout.fillWidth: true
            Layout.preferredHeight: item ? (item as Item).implicitHeight : 0
            sourceComponent: AssetInfoDetails {}
        }
        Loader {
            objectName: "otherPane"
            active: root.centre === "fees" || root.centre === "referral"
            visible: active
            Layout.fillWidth: true
            Layout.preferredHeight: item ? Math.max((item as Item).implicitHeight, root.height * 0.8) : 0
            source: root.centre === "fees" ? "qrc:/qt/qml/Mirvex/History/fees_limits/FeesLimitsScreen.qml"
                  : root.centre === "referral" ? "qrc:/qt/qml/Mirvex/Referral/view/ReferralScreen.qml" : ""
        }
    }
}
