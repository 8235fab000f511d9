pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// The mini chart of a pair at a fixed width-to-height ratio, from the summary's charts (that module builds on
// this one, so its chart is loaded by address); a placeholder until the charts are there, "no_data" when they hold
// nothing for the pair.
Item {
    id: root

    property string pairCode: ""
    property int delayMs: 300
    property real ratio: Responsive.isMobile ? 7.0 : 6.0
    // The week's candles instead of the day's.
    property bool tradingView: false
    readonly property var summaryChart: chartLoader.item
    readonly property bool hasData: root.summaryChart !== null && root.summaryChart.points > 0
    // A loading state ends: without the summary, or with its charts loaded but nothing for this pair, the panel
    // says so and stops pulsing (a placeholder that never ends keeps the window redrawing).
    readonly property bool noData: !root.hasData && (root.summaryChart === null || root.summaryChart.loaded)

    implicitHeight: width / root.ratio

    Loader {
        id: chartLoader
        objectName: "pairChart"
        anchors.fill: parent
        anchors.leftMargin: Responsive.sizedWidth(Responsive.Low)
        opacity: root.hasData ? 1 : 0
        Component.onCompleted: chartLoader.setSource("qrc:/qt/qml/Mirvex/Summary/view/SummaryPairChart.qml", {
            pairName: Qt.binding(() => root.pairCode),
            tradingView: Qt.binding(() => root.tradingView)
        })
    }
    BaseText {
        objectName: "chartNoData"
        visible: root.noData
        anchors.centerIn: parent
        text: "no_data"
        textStyleType: TextStyleTypes.SmallBody
    }
    // Loaded by address: Qt 6.4 cannot hand a component of this (bound) file to a Loader, and a placeholder that
    // is not needed must not exist (its timers would keep running).
    Loader {
        objectName: "chartPlaceholder"
        active: !root.noData && !root.hasData
        anchors.fill: parent
        anchors.leftMargin: Responsive.sizedWidth(Responsive.Low)
        anchors.topMargin: Responsive.sizedWidth(Responsive.Low)
        anchors.bottomMargin: Responsive.sizedWidth(Responsive.Low)
        Component.onCompleted: setSource("qrc:/qt/qml/Mirvex/Widgets/placeholders/ShimmeredWidget.qml", {
            millisecondsDelay: root.delayMs
        })
    }
}
