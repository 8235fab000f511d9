pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.ProTrade

// The trading screen of the selected pair: up to eight panels the user closes and opens again. A left column of
// chart, orders and recent trades beside a right column of the order-book row and the public-trades row.
Item {
    id: root

    property string pairCode: ""
    readonly property bool loggedIn: HomeViewModel.isLoggedIn
    readonly property real unit: Responsive.responsiveSize
    // The width the two columns share: flex 10 on the left, 8 on the right.
    readonly property real columnsWidth: scroller.width - Responsive.sizedWidth(Responsive.ExtremeLow)
                                         - (panelLayout.leftColumn && panelLayout.rightColumn ? root.unit : 0)
    readonly property PanelLayout layout: panelLayout

    PanelLayout {
        id: panelLayout
    }
    Component.onCompleted: PanelLayoutActions.screenShown()
    Component.onDestruction: PanelLayoutActions.screenClosed()
    // The open orders of the traded pair, for the orders card's title.
    OpenOrdersModel {
        id: titleOrders
    }

    Flickable {
        id: scroller
        objectName: "panelsScroll"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: Math.max(leftColumn.implicitHeight, rightColumn.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds

        RowLayout {
            width: scroller.width
            spacing: root.unit
            ColumnLayout {
                id: leftColumn
                objectName: "leftColumn"
                visible: panelLayout.leftColumn
                Layout.alignment: Qt.AlignTop
                Layout.fillHeight: false
                Layout.preferredWidth: panelLayout.rightColumn ? root.columnsWidth * 10 / 18 : root.columnsWidth
                Layout.leftMargin: Responsive.sizedWidth(Responsive.ExtremeLow)
                spacing: root.unit
                ProTradeScreenCard {
                    unit: root.unit
                    loggedIn: root.loggedIn
                    pairCode: root.pairCode
                    panel: "tradingChart"
                    shown: panelLayout.chart
                    Layout.preferredHeight: root.unit * 95
                }
                ProTradeScreenCard {
                    unit: root.unit
                    loggedIn: root.loggedIn
                    pairCode: root.pairCode
                    panel: "activeOrders"
                    shown: panelLayout.orders
                    titleText: Translations.revision >= 0
                               ? (Translations.tr("ORDERS", []) + " (" + titleOrders.tradedPairCount + ")").toUpperCase() : ""
                    Layout.preferredHeight: root.unit * 90
                }
                ProTradeScreenCard {
                    unit: root.unit
                    loggedIn: root.loggedIn
                    pairCode: root.pairCode
                    panel: "recentTrades"
                    shown: panelLayout.trades
                    Layout.preferredHeight: root.unit * 90
                }
            }
            ColumnLayout {
                id: rightColumn
                objectName: "rightColumn"
                visible: panelLayout.rightColumn
                Layout.alignment: Qt.AlignTop
                Layout.fillHeight: false
                Layout.preferredWidth: panelLayout.leftColumn ? root.columnsWidth * 8 / 18 : root.columnsWidth
                spacing: root.unit
                RowLayout {
                    objectName: "orderBookRow"
                    visible: panelLayout.orderBookRow
                    Layout.fillWidth: true
                    Layout.fillHeight: false
                    Layout.preferredHeight: root.unit * 115
                    spacing: root.unit
                    ColumnLayout {
                        visible: panelLayout.entryColumn
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredWidth: 1
                        spacing: root.unit
                        ProTradeScreenCard {
                            unit: root.unit
                            loggedIn: root.loggedIn
                            pairCode: root.pairCode
                            panel: "orderEntry"
                            shown: panelLayout.orderEntry
                            Layout.fillHeight: true
                            Layout.preferredHeight: 32
                        }
                        ProTradeScreenCard {
                            unit: root.unit
                            loggedIn: root.loggedIn
                            pairCode: root.pairCode
                            panel: "h24Change"
                            shown: panelLayout.h24
                            Layout.fillHeight: true
                            Layout.preferredHeight: 10
                        }
                    }
                    ProTradeScreenCard {
                        unit: root.unit
                        loggedIn: root.loggedIn
                        pairCode: root.pairCode
                        panel: "orderBook"
                        shown: panelLayout.orderBook
                        Layout.fillHeight: true
                        Layout.preferredWidth: 1
                    }
                }
                RowLayout {
                    objectName: "publicRow"
                    visible: panelLayout.publicRow
                    Layout.fillWidth: true
                    Layout.fillHeight: false
                    Layout.preferredHeight: root.unit * PanelLayoutActions.publicRowUnits(root.loggedIn)
                    spacing: root.unit
                    ProTradeScreenCard {
                        unit: root.unit
                        loggedIn: root.loggedIn
                        pairCode: root.pairCode
                        panel: "publicSales"
                        shown: panelLayout.publicSales
                        Layout.fillHeight: true
                        Layout.preferredWidth: 1
                    }
                    ProTradeScreenCard {
                        unit: root.unit
                        loggedIn: root.loggedIn
                        pairCode: root.pairCode
                        panel: "wallet"
                        shown: panelLayout.wallet
                        Layout.fillHeight: true
                        Layout.preferredWidth: 1
                    }
                }
            }
        }
    }
}
