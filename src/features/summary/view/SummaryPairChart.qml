pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Summary

// A pair's mini chart from the summary's charts, for screens of the modules the summary builds on: they load it by
// its address. `tradingView` draws the week's candles instead of the day's.
Item {
    id: root

    property string pairName: ""
    property bool tradingView: false
    // Looked up by name: a screen may stand without the summary (nothing will come then). Typed, so the compiled
    // bindings that hand it on pass an object, not a script value the chart's property cannot take.
    readonly property SummaryViewModel summary: Providers.generation >= 0
                                                 ? Providers.get("SummaryViewModel") as SummaryViewModel : null
    // The first chart answer has arrived (or failed), or none will.
    readonly property bool loaded: !root.summary || root.summary.chartsLoaded
    // The summary holds an entry for the pair; `points` are its candles.
    readonly property bool hasEntry: chart.entryPoints >= 0
    readonly property int points: Math.max(0, chart.entryPoints)

    PairChart {
        id: chart
        objectName: "summaryPairChart"
        anchors.fill: parent
        summary: root.summary
        pairName: root.pairName
        isTradingView: root.tradingView
        lineWidth: Responsive.responsiveSize * 0.3
        buyColor: KitColors.or(Theme.buyColor, "green")
        sellColor: KitColors.or(Theme.sellColor, "red")
    }
}
