pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade
import Mirvex.Home

// What the chart's card shows until the pair's chart page is drawn: the coin, its last trade and its week.
Rectangle {
    id: root

    property string pairCode: ""
    property string baseCode: ""
    readonly property real unit: Responsive.responsiveSize

    function lookUpStream(generation: int): HomeStreamViewModel {
        return generation >= 0 ? Providers.get("HomeStreamViewModel") as HomeStreamViewModel : null
    }

    color: KitColors.or(Theme.baseBackgroundColor, "transparent")
    // The newest trade the stream holds for the pair.
    PublicTradesModel {
        id: lastTrade
        stream: root.lookUpStream(Providers.generation)
        pairCode: root.pairCode
    }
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
