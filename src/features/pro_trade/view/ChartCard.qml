pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade
import Mirvex.Home

// One cell of the pair grid: the pair's coin and name, last price and quote coin, 24-hour change and volume, and
// its mini chart. A tap selects the pair for trading; on desktop the card rises while the pointer is over it.
Item {
    id: root

    // The cell's place in the grid, from the model: it staggers the placeholders and picks the hover side.
    required property int index
    property string pairCode: ""
    // The home data is loaded.
    property bool ready: false
    property HomeViewModel home: root.lookUpHomeViewModel(Providers.generation)
    function lookUpHomeViewModel(generation: int): HomeViewModel {
        return generation >= 0 ? Providers.get("HomeViewModel") as HomeViewModel : null
    }
    readonly property PairCardInfo info: cardInfo
    readonly property bool hovered: hover.hovered && !Responsive.isMobile
    readonly property real unit: Responsive.responsiveSize

    PairCardInfo {
        id: cardInfo
        home: root.home
        pairCode: root.pairCode
    }
    HoverHandler {
        id: hover
    }

    component CardText: Text {
        property bool shown: cardInfo.hasId
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 4
        opacity: shown ? 1 : 0
        color: KitColors.or(Theme.textColor, "white")
    }

    Rectangle {
        id: card
        objectName: "chartCard"
        anchors.fill: parent
        // Desktop hover: the card rises by one unit and moves outwards.
        anchors.topMargin: Responsive.isMobile ? 0 : (root.hovered ? 0 : root.unit)
        anchors.bottomMargin: Responsive.isMobile ? 0 : (root.hovered ? root.unit : 0)
        anchors.leftMargin: Responsive.isMobile ? 0 : ((root.index % 2 === 0) !== root.hovered ? root.unit : 0)
        anchors.rightMargin: Responsive.isMobile ? 0 : ((root.index % 2 === 0) === root.hovered ? root.unit : 0)
        Behavior on anchors.topMargin { NumberAnimation { duration: 300 } }
        Behavior on anchors.bottomMargin { NumberAnimation { duration: 300 } }
        Behavior on anchors.leftMargin { NumberAnimation { duration: 300 } }
        Behavior on anchors.rightMargin { NumberAnimation { duration: 300 } }
        radius: 14
        border.width: 1
        border.color: root.hovered ? KitColors.or(Theme.inactiveTextColor, "grey") : KitColors.or(Theme.inactiveColor, "grey")
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(0.05, 0.05, 0.05, 0) }
            GradientStop { position: 0.5; color: Qt.rgba(0.025, 0.025, 0.025, 4 / 70) }
            GradientStop { position: 1.0; color: Qt.rgba(0.005, 0.005, 0.005, 9 / 70) }
        }

        ShimmeredWidget {
            visible: !root.ready
            anchors.fill: parent
            cornerRadius: 14
            millisecondsDelay: root.index * 600
        }

        PressArea {
            enabled: root.ready && cardInfo.hasId
            name: cardInfo.title !== "" ? cardInfo.title : root.pairCode
            onActivated: cardInfo.select()
        }

        ColumnLayout {
            visible: root.ready
            anchors.fill: parent
            anchors.leftMargin: Responsive.sizedWidth(Responsive.LowMed)
            anchors.rightMargin: Responsive.sizedWidth(Responsive.LowMed)
            anchors.topMargin: Responsive.isMobile ? Responsive.sizedWidth(Responsive.LowMed) : root.unit * 4
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                Layout.preferredHeight: root.unit * (Responsive.isMobile ? 12 : 8)
                PairIconNameRow {
                    Layout.fillWidth: true
                    ready: cardInfo.ready
                    coinIcon: cardInfo.coinIcon
                    title: cardInfo.title
                    subtitle: cardInfo.subtitle
                    delayMs: root.index * 300
                }
                CardText {
                    objectName: "lastPrice"
                    Layout.alignment: Qt.AlignTop
                    text: cardInfo.lastPriceText
                    font: TextStyles.font(TextStyleTypes.SmallDisplay, Responsive.windowWidth, Responsive.windowHeight)
                }
                CardText {
                    objectName: "quoteCode"
                    Layout.alignment: Qt.AlignTop | Qt.AlignRight
                    Layout.leftMargin: root.unit * 1.2
                    text: cardInfo.quoteCode
                    font: TextStyles.font(TextStyleTypes.SmallBody, Responsive.windowWidth, Responsive.windowHeight)
                }
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                CardText {
                    objectName: "change"
                    text: cardInfo.changeText
                    color: cardInfo.changePercent < 0 ? KitColors.or(Theme.sellTextColor, "red")
                                                      : KitColors.or(Theme.buyTextColor, "green")
                    font: TextStyles.font(TextStyleTypes.LargeLabel, Responsive.windowWidth, Responsive.windowHeight)
                }
                CardText {
                    objectName: "volume"
                    text: cardInfo.volumeText
                    font: TextStyles.font(TextStyleTypes.LargeLabel, Responsive.windowWidth, Responsive.windowHeight)
                }
            }
            Item {
                implicitHeight: root.unit * (Responsive.isMobile ? 1.6 : 3)
            }
            PairChartGraph {
                Layout.fillWidth: true
                pairCode: root.pairCode
                delayMs: root.index * 300
                ratio: 6.0
            }
        }
    }
}
