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

    implicitHeight: width / root.ratio

    Loader {
        objectName: "pairChart"
        anchors.fill: parent
        anchors.leftMargin: Responsive.sizedWidth(Responsive.Low)
        active: root.chart !== null && root.hasData
        sourceComponent: root.chart
    }
    ShimmeredWidget {
        objectName: "chartPlaceholder"
        visible: root.chart === null || !root.hasData
        anchors.fill: parent
        anchors.leftMargin: Responsive.sizedWidth(Responsive.Low)
        anchors.topMargin: Responsive.sizedWidth(Responsive.Low)
        anchors.bottomMargin: Responsive.sizedWidth(Responsive.Low)
        millisecondsDelay: root.delayMs
    }
}
