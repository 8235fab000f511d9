pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.ProTrade

// The pairs to trade: a search box, the card-or-list switch (remembered across runs), then a grid of pair cards
// or the pair table, 10 more per "view more". Picking a pair selects it on the home screen.
ColumnLayout {
    id: root

    readonly property PairSearchModel pairs: pairModel

    spacing: Responsive.responsiveHeight(Responsive.isMobile ? 0.3 : 1.6)

    PairSearchModel {
        id: pairModel
        searchText: search.text
    }

    function select(pairId: int) {
        if (pairId >= 0)
            HomeViewModel.selectPairHelper(pairId, "", !Responsive.isMobile);
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Responsive.responsiveSize * (Responsive.isMobile ? 5 : 3)
        SearchBox {
            id: search
            objectName: "pairSearchBox"
            Layout.fillWidth: true
        }
        ToggleSwitch {
            objectName: "pairViewSwitch"
            Layout.preferredWidth: implicitWidth
            leftText: "MARKET_OPTIONS_CARD"
            rightText: "MARKET_OPTIONS_LIST"
            // Left is the card view: the highlighted option is the view shown.
            isLeft: pairModel.isCard
            onToggled: isLeft => pairModel.isCard = isLeft
        }
    }

    NotFittedText {
        objectName: "pairNoData"
        visible: pairModel.isCard && pairModel.matchCount === 0
        Layout.fillWidth: true
        text: "no_data"
        maxLines: 4
        textAlign: "center"
    }

    GridLayout {
        id: grid
        objectName: "pairCards"
        visible: pairModel.isCard
        Layout.fillWidth: true
        Layout.leftMargin: Responsive.isMobile ? 0 : Responsive.sizedWidth(Responsive.Med)
        Layout.rightMargin: Layout.leftMargin
        columns: Responsive.isMobile ? 1 : 2
        columnSpacing: Responsive.responsiveSize * 5
        rowSpacing: Responsive.responsiveSize * (Responsive.isMobile ? 5 : 3)
        Repeater {
            model: pairModel.isCard ? pairModel : null
            delegate: ChartCard {
                required property string code
                objectName: "pairCard_" + code
                Layout.fillWidth: true
                Layout.preferredHeight: width / (Responsive.isMobile ? 2.2 : 2.4)
                pairCode: code.toLowerCase()
                ready: HomeViewModel.isBottomReady
            }
        }
    }

    ColumnLayout {
        objectName: "pairTable"
        visible: !pairModel.isCard
        Layout.fillWidth: true
        spacing: 0
        Repeater {
            model: pairModel.isCard ? null : pairModel
            delegate: Rectangle {
                id: line
                required property int index
                required property int pairId
                required property string code
                required property string name
                required property string coinIcon
                required property var close
                required property var change
                objectName: "pairRow_" + line.code
                Layout.fillWidth: true
                implicitHeight: Responsive.responsiveHeight(6)
                color: hover.hovered ? Qt.alpha(KitColors.or(Theme.highlightColor, "#2196F3"), 0.08) : "transparent"
                HoverHandler {
                    id: hover
                }
                PressArea {
                    name: line.code + " " + line.name
                    onActivated: root.select(line.pairId)
                }
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Responsive.responsiveSize * 2
                    anchors.rightMargin: Responsive.responsiveSize * 2
                    spacing: Responsive.responsiveSize * 1.5
                    BaseImage {
                        path: line.coinIcon
                        isCoin: true
                        widthFactor: 4
                    }
                    NotFittedText {
                        Layout.preferredWidth: parent.width * 0.25
                        text: line.code
                        translated: false
                        fontWeight: Font.Bold
                        maxLines: 1
                    }
                    NotFittedText {
                        Layout.fillWidth: true
                        text: line.name
                        translated: false
                        color: KitColors.or(Theme.inactiveTextColor, "grey")
                        maxLines: 1
                    }
                    NotFittedText {
                        Layout.preferredWidth: parent.width * 0.2
                        text: line.close === undefined ? "-" : String(line.close)
                        translated: false
                        textAlign: "end"
                        maxLines: 1
                    }
                    NotFittedText {
                        Layout.preferredWidth: parent.width * 0.12
                        text: line.change === undefined ? "-" : Number(line.change).toFixed(2) + "%"
                        translated: false
                        textAlign: "end"
                        color: Number(line.change ?? 0) > 0 ? KitColors.or(Theme.buyTextColor, "#00C853")
                             : Number(line.change ?? 0) < 0 ? KitColors.or(Theme.sellTextColor, "#FF1744")
                             : KitColors.or(Theme.textColor, "white")
                        maxLines: 1
                    }
                }
            }
        }
    }

    BaseText {
        objectName: "pairViewMore"
        visible: pairModel.hasMore
        Layout.fillWidth: true
        text: "summary_view_more_markets"
        color: KitColors.or(Theme.highlightColor, "#2196F3")
        fontWeight: Font.Bold
        clickAction: () => pairModel.viewMore()
    }
}
