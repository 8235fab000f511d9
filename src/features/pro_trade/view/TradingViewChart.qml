pragma ComponentBehavior: Bound
import QtQuick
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

    // Built only while the page is not drawn: once it is, nothing of it (the last trade it follows included)
    // stays behind the browser. Made from its file: Qt 6.4 refuses a bound inline component in a page that was
    // itself built by a loader.
    Loader {
        objectName: "chartPlaceholder"
        anchors.fill: parent
        active: !chartState.pageShown
        visible: active
        Component.onCompleted: setSource(Qt.resolvedUrl("LoadingChartView.qml"), {
            pairCode: Qt.binding(() => root.pairCode),
            baseCode: Qt.binding(() => root.baseCode)
        })
    }
}
