pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History

// The fees and limits of one account tier: trading fees per market, withdrawal fees per coin and network, and the
// withdrawal limits. Until the home data has come a loading indicator stands in its place.
Flickable {
    id: root

    property FeesLimitsCard card: FeesLimitsCard {}
    readonly property var tabTitles: [["Market Trading Fees", "Below are markets individual trading fee rules.", false],
                                      ["Fees Deducted Upon Withdrawal", "Below are all the fees when withdrawing an asset.", false],
                                      ["INDEPENDENT_LIMITS", "INDEPENDENT_LIMITS_DESC", true]]
    readonly property var shownTab: root.tabTitles[Math.max(0, Math.min(2, root.card.selectedTab))]

    contentWidth: width
    contentHeight: page.implicitHeight + 2 * page.y
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    LoadingIndicator {
        visible: !root.card.ready
        anchors.centerIn: parent
        sizeFactor: 16
    }

    ColumnLayout {
        id: page
        visible: root.card.ready
        x: Responsive.sizedWidth(Responsive.isMobile ? Responsive.Low : Responsive.Med)
        y: Responsive.sizedHeight(Responsive.Low)
        width: root.width - 2 * page.x
        spacing: Responsive.responsiveHeight(1, 1.5)

        AccountTitleRow { titleKey: "summary_my_fees_limits" }
        // The summary's own back link, reached by its address: this page does not depend on the summary.
        Loader {
            objectName: "goBackLink"
            source: "qrc:/qt/qml/Mirvex/Summary/view/GoBackText.qml"
        }

        GenericTabBar {
            objectName: "feesTabs"
            Layout.preferredWidth: Math.min(page.width, Responsive.responsiveSize * (Responsive.isMobile ? 1000 : 90))
            maxWidthFactor: 90
            titles: ["Trading fees", "Withdrawal fees", "Withdrawal limits"]
            currentIndex: root.card.selectedTab
            onTabPressed: index => root.card.selectedTab = index
        }

        AccountContainer {
            Layout.fillWidth: true

            GridLayout {
                id: cardGrid
                width: parent.width
                columns: Responsive.isMobile ? 2 : 3
                columnSpacing: Responsive.responsiveSize * 2
                rowSpacing: Responsive.responsiveSize

                BaseImage {
                    Layout.alignment: Qt.AlignTop
                    path: root.card.tierIcon
                    widthFactor: Responsive.isMobile ? 8 : 5
                }
                ColumnLayout {
                    id: tierColumn
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: Responsive.responsiveSize * (Responsive.isMobile ? 40 : 50)
                    HistoryPopMenu {
                        objectName: "tierMenu"
                        showAll: false
                        accessibleName: "Tier"
                        items: root.card.tierNames
                        choice: root.card.tierName
                        onChosen: text => root.card.selectTier(text)
                    }
                    NotFittedText {
                        Layout.fillWidth: true
                        text: root.card.tierDescription
                        translated: false
                        maxLines: 4
                        textStyleType: TextStyleTypes.SmallBody
                    }
                }
                ColumnLayout {
                    // The fee column fills the rest of the card (a row of its own on mobile).
                    Layout.columnSpan: Responsive.isMobile ? 2 : 1
                    Layout.alignment: Qt.AlignTop
                    Layout.preferredWidth: Responsive.isMobile ? cardGrid.width
                                                               : cardGrid.width - tierColumn.Layout.preferredWidth
                                                                 - Responsive.responsiveWidth(5) - 4 * cardGrid.columnSpacing
                    spacing: Responsive.responsiveSize

                    RowLayout {
                        BaseImage { path: IconKeys.named("feesLimits"); widthFactor: 2.4; color: Theme.textColor }
                        NotFittedText {
                            objectName: "feesTitle"
                            Layout.fillWidth: true
                            text: root.shownTab[0]
                            translated: root.shownTab[2]
                            fontWeight: Font.Black
                            maxLines: 4
                        }
                    }
                    NotFittedText {
                        Layout.fillWidth: true
                        text: root.shownTab[1]
                        translated: root.shownTab[2]
                        textStyleType: TextStyleTypes.SmallBody
                    }
                    TextField {
                        objectName: "feesSearch"
                        visible: root.card.selectedTab !== 2
                        Layout.preferredWidth: Responsive.responsiveSize * 40
                        placeholderText: Translations.revision >= 0 ? Translations.tr("search") : ""
                        text: root.card.search
                        color: KitColors.or(Theme.textColor, "white")
                        Accessible.name: "Search"
                        onTextEdited: root.card.search = text
                    }

                    FeesTable {
                        objectName: "tradingFeesTable"
                        visible: root.card.selectedTab === 0
                        Layout.fillWidth: true
                        Layout.preferredWidth: parent.width
                        titles: ["Market", "Maker trading fees (limit orders)", "Taker trading fees (market orders)"]
                        roles: ["market", "maker", "taker"]
                        weights: [3, 2, 2]
                        rows: root.card.selectedTab === 0 ? root.card.tradingFees : []
                    }
                    FeesTable {
                        objectName: "withdrawalFeesTable"
                        visible: root.card.selectedTab === 1
                        Layout.fillWidth: true
                        Layout.preferredWidth: parent.width
                        titles: ["Currency/asset", "Withdrawal fee"]
                        roles: ["name", "fee"]
                        weights: [1, 1]
                        rows: root.card.selectedTab === 1 ? root.card.withdrawalFees : []
                    }
                    FeesTable {
                        objectName: "independentLimitsTable"
                        visible: root.card.selectedTab === 2
                        Layout.fillWidth: true
                        Layout.preferredWidth: parent.width
                        translatedTitles: true
                        titles: ["CURRENCY_ASSET", "DAILY_LIMIT", "MONTHLY_LIMIT"]
                        roles: ["name", "daily", "monthly"]
                        weights: [1, 1, 1]
                        rows: root.card.selectedTab === 2 ? root.card.independentLimits : []
                        emptyKey: "NO_INDEPENDENT_LIMIT"
                    }
                    RowLayout {
                        visible: root.card.selectedTab === 2
                        BaseImage { path: IconKeys.named("feesLimits"); widthFactor: 2.4; color: Theme.textColor }
                        NotFittedText { Layout.fillWidth: true; text: "COLLECTIVE_LIMITS"; fontWeight: Font.Bold }
                    }
                    NotFittedText {
                        visible: root.card.selectedTab === 2
                        Layout.fillWidth: true
                        text: "COLLECTIVE_LIMITS_DESC"
                        textStyleType: TextStyleTypes.SmallBody
                    }
                    FeesTable {
                        objectName: "collectiveLimitsTable"
                        visible: root.card.selectedTab === 2
                        Layout.fillWidth: true
                        Layout.preferredWidth: parent.width
                        translatedTitles: true
                        titles: ["CURRENCY_ASSET", "DAILY_LIMIT", "MONTHLY_LIMIT"]
                        roles: ["name", "daily", "monthly"]
                        weights: [1, 1, 1]
                        rows: root.card.selectedTab === 2 ? root.card.collectiveLimits : []
                    }
                }
            }
        }
    }
}
