pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade
import Mirvex.Home

// The pair's chart page in an embedded browser, behind a placeholder until the page counts as drawn.
Item {
    id: root

    property string pairCode: ""
    property string baseCode: root.pairCode.indexOf("-") > 0 ? root.pairCode.split("-")[0] : root.pairCode
    readonly property TradingViewChartState chart: chartState
    readonly property real unit: Responsive.responsiveSize

    function lookUpStream(generation: int): HomeStreamViewModel {
        return generation >= 0 ? Providers.get("HomeStreamViewModel") as HomeStreamViewModel : null
    }
    // The newest trade the stream holds for the pair.
    PublicTradesModel {
        id: lastTrade
        stream: root.lookUpStream(Providers.generation)
        pairCode: root.pairCode
    }

    TradingViewChartState {
        id: chartState
        pairCode: root.pairCode
        browser: adapter
    }
    WebEngineChartBrowser {
        id: adapter
        view: browserLoader.item
    }

    Loader {
        id: browserLoader
        objectName: "chartBrowser"
        anchors.fill: parent
        active: chartState.engineAvailable
        visible: chartState.pageShown
        onLoaded: chartState.start()
        Component.onCompleted: browserLoader.setSource(Qt.resolvedUrl("TradingViewChartBrowser.qml"),
                                                       { chartState: chartState })
    }

    Rectangle {
        objectName: "chartPlaceholder"
        anchors.fill: parent
        visible: !chartState.pageShown
        color: KitColors.or(Theme.baseBackgroundColor, "transparent")
        ColumnLayout {
            anchors.centerIn: parent
            spacing: Responsive.responsiveSize * (Responsive.isMobile ? 1.2 : 2.6)
            NotFittedText {
                Layout.alignment: Qt.AlignHCenter
                text: "retrieving_chart_data"
                maxLines: 4
                textAlign: "center"
            }
            LoadingIndicator {
                Layout.alignment: Qt.AlignHCenter
                sizeFactor: Responsive.isMobile ? 3.8 : 2.8
            }
            BaseImage {
                Layout.alignment: Qt.AlignHCenter
                path: IconKeys.coin(root.baseCode.toLowerCase(), "")
                isCoin: true
                widthFactor: 5
            }
            BaseText {
                Layout.alignment: Qt.AlignHCenter
                text: Translations.revision >= 0 ? Translations.tr("coin_price", [root.baseCode.toUpperCase()]) : ""
                translated: false
                capitalizeAll: true
                color: KitColors.or(Theme.inactiveTextColor, "grey")
            }
            BaseText {
                objectName: "chartLastPrice"
                Layout.alignment: Qt.AlignHCenter
                visible: lastTrade.newestPrice !== undefined
                text: visible ? String(lastTrade.newestPrice) + " " + root.baseCode.toUpperCase() : ""
                translated: false
                textStyleType: TextStyleTypes.LargeBody
            }
            ShimmeredWidget {
                objectName: "chartLastPricePlaceholder"
                Layout.alignment: Qt.AlignHCenter
                visible: lastTrade.newestPrice === undefined
                Layout.preferredWidth: root.unit * 25
                Layout.preferredHeight: root.unit * (Responsive.isMobile ? 3.6 : 5)
            }
            // The week's chart, change and volume come from the summary, which builds on this module.
            Loader {
                objectName: "chartWeek"
                Layout.alignment: Qt.AlignHCenter
                Component.onCompleted: setSource("qrc:/qt/qml/Mirvex/Summary/view/PairWeekSummary.qml", {
                    pairName: Qt.binding(() => root.pairCode),
                    baseCode: Qt.binding(() => root.baseCode)
                })
            }
        }
    }
}
