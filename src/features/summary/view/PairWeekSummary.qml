pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Summary

// A pair's week from the summary's seven-day set: its mini chart, the change from the first close to the last and
// the volume; placeholders while the set holds no candles for the pair. Loaded by address by the chart panel.
ColumnLayout {
    id: root

    property string pairName: ""
    property string baseCode: ""
    // -1: the catalogue pair's.
    property int sizeDigits: -1
    readonly property real unit: Responsive.responsiveSize
    readonly property bool mobile: Responsive.isMobile

    spacing: 0

    WeekChartStats {
        id: stats
        summary: chart.summary
        pairName: root.pairName
        sizeDigits: root.sizeDigits
    }

    SummaryPairChart {
        id: chart
        objectName: "weekChart"
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: root.unit * (root.mobile ? 100 : 120)
        Layout.preferredHeight: root.unit * 22
        pairName: root.pairName
        tradingView: true
    }
    Item {
        Layout.preferredHeight: root.unit * (root.mobile ? 1.2 : 4)
    }
    RowLayout {
        objectName: "weekChange"
        Layout.alignment: Qt.AlignHCenter
        visible: stats.hasCandles
        spacing: 0
        BaseText {
            text: "day_7_change"
            capitalizeAllWords: true
            textStyleType: TextStyleTypes.LargeBody
        }
        BaseText {
            text: ":"
            translated: false
            textStyleType: TextStyleTypes.LargeBody
        }
        Item {
            implicitWidth: root.unit
        }
        PercentItem {
            value: stats.change
            iconSizeFactor: 4
            textStyleType: TextStyleTypes.LargeBody
        }
    }
    ShimmeredWidget {
        objectName: "weekChangePlaceholder"
        Layout.alignment: Qt.AlignHCenter
        visible: !stats.hasCandles
        Layout.preferredWidth: root.unit * 15
        Layout.preferredHeight: root.unit * (root.mobile ? 2.4 : 3.8)
    }
    Item {
        Layout.preferredHeight: root.unit * (root.mobile ? 1 : 2.6)
    }
    BaseText {
        objectName: "weekVolume"
        Layout.alignment: Qt.AlignHCenter
        visible: stats.hasCandles
        text: "(Vol: " + stats.volumeText + " " + root.baseCode.toUpperCase() + ")"
        translated: false
        textStyleType: TextStyleTypes.LargeLabel
    }
    ShimmeredWidget {
        objectName: "weekVolumePlaceholder"
        Layout.alignment: Qt.AlignHCenter
        visible: !stats.hasCandles
        Layout.preferredWidth: root.unit * 30
        Layout.preferredHeight: root.unit * (root.mobile ? 2.6 : 3.8)
    }
}
