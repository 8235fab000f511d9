pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// The mini chart of a pair at a fixed width-to-height ratio; a placeholder until the chart's data is there.
Item {
    id: root

    property string pairCode: ""
    property int delayMs: 300
    property real ratio: Responsive.isMobile ? 7.0 : 6.0
    // The chart drawn here once `hasData` holds; the chart's owner provides it.
    property Component chart: null
    property bool hasData: false
    // The owner's chart data has arrived (or failed): without data for this pair the placeholder gives way.
    property bool dataLoaded: false
    // A loading state ends: with no chart to draw, or loaded data without this pair, the panel says so and stops
    // pulsing (a placeholder that never ends keeps the window redrawing).
    readonly property bool noData: root.chart === null || (root.dataLoaded && !root.hasData)

    implicitHeight: width / root.ratio

    Loader {
        objectName: "pairChart"
        anchors.fill: parent
        anchors.leftMargin: Responsive.sizedWidth(Responsive.Low)
        active: root.chart !== null && root.hasData
        sourceComponent: root.chart
    }
    BaseText {
        objectName: "chartNoData"
        visible: root.noData
        anchors.centerIn: parent
        text: "no_data"
        textStyleType: TextStyleTypes.SmallBody
    }
    Loader {
        objectName: "chartPlaceholder"
        active: !root.noData && !root.hasData
        anchors.fill: parent
        anchors.leftMargin: Responsive.sizedWidth(Responsive.Low)
        anchors.topMargin: Responsive.sizedWidth(Responsive.Low)
        anchors.bottomMargin: Responsive.sizedWidth(Responsive.Low)
        sourceComponent: ShimmeredWidget {
            millisecondsDelay: root.delayMs
        }
    }
}
