import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.ProTrade

// The markets tab of the mobile home: the trading panels of the selected pair in the sub-tabs chart, trade and
// orders, each under the market selector, and the pair list last, all inside the order-book stream wrapper. The
// pages stay alive while another sub-tab shows; the sub-tab last used is kept by the trading view model.
Item {
    id: root

    property ProTradeViewModel viewModel: root.lookUp(Providers.generation)
    readonly property int pairId: HomeViewModel.selectedPairId
    readonly property int subTab: HomeViewModel.mobileTabBarIndex
    readonly property bool loggedIn: HomeViewModel.isLoggedIn
    readonly property string pairCode: wrapper.subscription.heldPairCode
    readonly property real panelGap: Responsive.sizedHeight(Responsive.Low)

    function lookUp(generation: int): ProTradeViewModel {
        return generation >= 0 ? Providers.get("ProTradeViewModel") as ProTradeViewModel : null
    }

    objectName: "mobileMarketsTab"

    // The markets tab opens on the sub-tab last used there and remembers every later change. The tab is built while
    // the home hands on its change of tab: the sub-tab is set once that has ended, not from inside it.
    function openLastSubTab(): void {
        if (root.viewModel)
            HomeViewModel.setMobileTabBarIndex(root.viewModel.marketsTabIndex, true)
    }
    Component.onCompleted: Qt.callLater(root.openLastSubTab)
    onSubTabChanged: {
        if (root.viewModel)
            root.viewModel.marketsTabIndex = root.subTab
    }

    MarketBoard {
        id: marketBoard
    }
    // The open orders of the traded pair, for the orders card's title.
    OpenOrdersModel {
        id: titleOrders
    }

    ProTradeStreamWrapper {
        id: wrapper
        anchors.fill: parent
        pairId: root.pairId

        Item {
            objectName: "marketsPages"
            width: parent.width
            height: 13.6 * (Responsive.windowHeight - Responsive.responsiveSize * 10) / 17

            StackLayout {
                anchors.fill: parent
                currentIndex: root.subTab

                // Chart: the chart over the public trades.
                KeepAliveTab {
                    SelectorPage {
                        board: marketBoard
                        objectName: "marketsChartPage"
                        ColumnLayout {
                            anchors.fill: parent
                            spacing: 0
                            ProTradeCard {
                                objectName: "mobileChartCard"
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                Layout.preferredHeight: 67
                                TradingViewChart {
                                    anchors.fill: parent
                                    pairCode: root.pairCode
                                }
                            }
                            ProTradeCard {
                                objectName: "mobilePublicSalesCard"
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                Layout.preferredHeight: 50
                                title: "PUBLIC_SALES"
                                PublicSales {
                                    anchors.fill: parent
                                }
                            }
                        }
                    }
                }

                // Trade: the order form beside the order book.
                KeepAliveTab {
                    SelectorPage {
                        board: marketBoard
                        objectName: "marketsTradePage"
                        RowLayout {
                            anchors.fill: parent
                            spacing: 0
                            ProTradeCard {
                                objectName: "mobileOrderEntryCard"
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                Layout.preferredWidth: 1
                                title: "ORDER_ENTRY"
                                OrderType {
                                    anchors.fill: parent
                                    anchors.margins: Responsive.sizedWidth(Responsive.ExtremeLow)
                                }
                            }
                            ProTradeCard {
                                objectName: "mobileOrderbookCard"
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                Layout.preferredWidth: 1
                                title: "ORDERBOOK"
                                Orderbook {
                                    anchors.fill: parent
                                    anchors.margins: Responsive.sizedWidth(Responsive.ExtremeLow)
                                }
                            }
                        }
                    }
                }

                // Orders: the open orders over the own trades; a guest is asked to sign in.
                KeepAliveTab {
                    SelectorPage {
                        board: marketBoard
                        objectName: "marketsOrdersPage"
                        ColumnLayout {
                            anchors.fill: parent
                            spacing: 0
                            ProTradeCard {
                                objectName: "mobileOrdersCard"
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                Layout.preferredHeight: 1
                                titleText: Translations.revision >= 0
                                           ? (Translations.tr("ORDERS", []) + " (" + titleOrders.tradedPairCount + ")").toUpperCase()
                                           : ""
                                Loader {
                                    anchors.fill: parent
                                    sourceComponent: root.loggedIn ? openOrders : signIn
                                }
                            }
                            ProTradeCard {
                                objectName: "mobileRecentTradesCard"
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                Layout.preferredHeight: 1
                                title: "RECENT_TRADES"
                                Loader {
                                    anchors.fill: parent
                                    sourceComponent: root.loggedIn ? recentTrades : signIn
                                }
                            }
                        }
                    }
                }

                // Markets: the pair list, no market selector.
                KeepAliveTab {
                    Flickable {
                        id: pairsScroll
                        objectName: "marketsPairsPage"
                        clip: true
                        contentWidth: width
                        contentHeight: pairList.implicitHeight + Responsive.responsiveSize * (1.6 + 15)
                        boundsBehavior: Flickable.StopAtBounds
                        PairSearchList {
                            id: pairList
                            objectName: "pairSearchList"
                            x: Responsive.sizedWidth(Responsive.Low)
                            y: Responsive.responsiveSize * 1.6
                            width: pairsScroll.width - 2 * Responsive.sizedWidth(Responsive.Low)
                        }
                    }
                }
            }
        }
    }

    Component {
        id: openOrders
        OpenOrdersPanel {}
    }
    Component {
        id: recentTrades
        RecentTradesPanel {}
    }
    Component {
        id: signIn
        ColumnLayout {
            objectName: "signInInvitation"
            NotFittedText {
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: true
                text: "non_logged_in_text"
                textAlign: "center"
                maxLines: 3
            }
            BaseText {
                Layout.alignment: Qt.AlignHCenter
                text: "login_text"
                underline: true
                color: KitColors.or(Theme.highlightColor, "#2196F3")
                clickAction: () => HomeShell.loginPressed()
            }
        }
    }

    // A page under the market selector of the selected pair.
    component SelectorPage: ColumnLayout {
        id: selectorPage
        required property MarketBoard board
        default property alias page: pageHolder.data
        spacing: Responsive.responsiveHeight(0.4)
        MarketSelector {
            Layout.fillWidth: true
            Layout.preferredHeight: Responsive.responsiveHeight(5.5)
            board: selectorPage.board
            sizeFactor: 4.6
            textStyleType: TextStyleTypes.LargeBody
            fullBorder: true
            wideChart: true
        }
        Item {
            id: pageHolder
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
