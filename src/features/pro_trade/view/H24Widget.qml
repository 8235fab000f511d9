pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade
import Mirvex.Home

// The trading screen's 24-hour panel: the pair's change over the day beside its mini chart.
RowLayout {
    id: root

    property string pairCode: ""
    property HomeViewModel home: root.lookUpHomeViewModel(Providers.generation)
    function lookUpHomeViewModel(generation: int): HomeViewModel {
        return generation >= 0 ? Providers.get("HomeViewModel") as HomeViewModel : null
    }

    spacing: Responsive.responsiveSize * 2

    PairCardInfo {
        id: cardInfo
        home: root.home
        pairCode: root.pairCode
    }
    Text {
        objectName: "h24Change"
        Layout.leftMargin: Responsive.sizedWidth(Responsive.Low)
        text: cardInfo.changeText
        textFormat: Text.PlainText
        color: cardInfo.changePercent < 0 ? KitColors.or(Theme.sellTextColor, "red") : KitColors.or(Theme.buyTextColor, "green")
        font: TextStyles.font(TextStyleTypes.MediumTitle, Responsive.windowWidth, Responsive.windowHeight)
    }
    PairChartGraph {
        Layout.fillWidth: true
        Layout.rightMargin: Responsive.sizedWidth(Responsive.Low)
        pairCode: root.pairCode
    }
}
