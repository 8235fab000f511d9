pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.QuickTrade

// The quick-trade page: the pair with its price details beside the amount form on desktop; on mobile the form,
// or the price-trend view in its place.
BaseView {
    id: root

    readonly property QuickTradeViewModel vm: QuickTradeViewModel

    objectName: "quickTradeScreen"
    viewModelName: "QuickTradeViewModel"
    scrollable: true
    pageScaffold: true
    centered: true
    showLoadingUntilReady: true
    initialise: () => root.vm.screenStarted()

    desktop: Component {
        ColumnLayout {
            id: desktopBody
            readonly property QuickTradeViewModel vm: QuickTradeViewModel
            objectName: "quickTradeDesktop"
            spacing: Responsive.responsiveSize * 2
            implicitWidth: Responsive.responsiveSize * 200

            Item { implicitHeight: Responsive.responsiveSize * 2 }
            BaseText {
                Layout.alignment: Qt.AlignHCenter
                text: "QUICK_TRADE_COMPONENT_TITLE"
                textStyleType: TextStyleTypes.SmallDisplay
            }
            BaseText {
                Layout.alignment: Qt.AlignHCenter
                text: "QUICK_TRADE_COMPONENT_INFO"
                color: Theme.inactiveTextColor
            }
            Rectangle {
                objectName: "pairCard"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Responsive.responsiveSize * 200
                implicitHeight: cardRow.implicitHeight
                color: Theme.baseBackgroundColor
                border.color: Theme.inactiveColor
                radius: 14
                clip: true
                RowLayout {
                    id: cardRow
                    anchors.left: parent.left
                    anchors.right: parent.right
                    spacing: 0
                    ColumnLayout {
                        // The card's two columns share its width 4 : 5.
                        Layout.preferredWidth: cardRow.width * 4 / 9 - Responsive.responsiveSize * 8
                        Layout.alignment: Qt.AlignTop
                        Layout.margins: Responsive.responsiveSize * 4
                        spacing: Responsive.responsiveSize * 3
                        QuickPairRow {
                            pairCode: desktopBody.vm.screenPairCode
                        }
                        QuickTradeDetailColumn {
                            objectName: "detailColumn"
                            Layout.fillWidth: true
                            coinCode: desktopBody.vm.baseCode
                            quoteCode: desktopBody.vm.quoteCode
                        }
                    }
                    Rectangle {
                        Layout.fillHeight: true
                        Layout.preferredWidth: cardRow.width * 5 / 9
                        implicitHeight: trading.implicitHeight + Responsive.responsiveSize * 8
                        color: Qt.lighter(Theme.baseBackgroundColor, 1.06)
                        radius: 14
                        QuickTradingColumn {
                            id: trading
                            objectName: "tradingColumn"
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: Responsive.responsiveSize * 4
                        }
                    }
                }
            }
        }
    }

    mobile: Component {
        ColumnLayout {
            id: mobileBody
            readonly property QuickTradeViewModel vm: QuickTradeViewModel
            objectName: "quickTradeMobile"
            spacing: Responsive.responsiveSize * 3

            MobilePriceTrend {
                objectName: "priceTrend"
                Layout.fillWidth: true
                Layout.margins: Responsive.responsiveSize * 4
                visible: mobileBody.vm.isPriceTrend
                coinCode: mobileBody.vm.baseCode
                quoteCode: mobileBody.vm.quoteCode
                pairCode: mobileBody.vm.screenPairCode
            }
            ColumnLayout {
                objectName: "mobileForm"
                Layout.fillWidth: true
                Layout.margins: Responsive.responsiveSize * 4
                spacing: Responsive.responsiveSize * 3
                visible: !mobileBody.vm.isPriceTrend
                // Back from the trend view the form starts anew, with empty amounts.
                onVisibleChanged: {
                    if (visible)
                        mobileBody.vm.renewForm();
                }
                RowLayout {
                    objectName: "mobileTitleRow"
                    Layout.fillWidth: true
                    BaseImage {
                        path: IconKeys.revision >= 0 ? IconKeys.named("quickTrade") : ""
                        widthFactor: 6
                        heightFactor: 6
                        color: Theme.textColor
                    }
                    BaseText {
                        text: "QUICK_TRADE_COMPONENT_TITLE"
                        fontWeight: Font.ExtraBold
                        style: ({ letterSpacing: 1 })
                        textStyleType: TextStyleTypes.SmallDisplay
                    }
                    Item { Layout.fillWidth: true }
                    BaseText {
                        objectName: "viewTrendLink"
                        text: "QUICK_TRADE_COMPONENT_VIEW_TREND"
                        color: Theme.highlightColor
                        textStyleType: TextStyleTypes.MediumTitle
                        clickAction: () => mobileBody.vm.setIsPriceTrend(true)
                    }
                }
                QuickTradingColumn {
                    objectName: "tradingColumn"
                    Layout.fillWidth: true
                }
            }
        }
    }
}
