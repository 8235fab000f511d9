pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// The pair's chart page in an embedded browser, behind a placeholder until the page counts as drawn.
Item {
    id: root

    property string pairCode: ""
    property string baseCode: root.pairCode.indexOf("-") > 0 ? root.pairCode.split("-")[0] : root.pairCode
    readonly property TradingViewChartState chart: chartState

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
        }
    }
}
