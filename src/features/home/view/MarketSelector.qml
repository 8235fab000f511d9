pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home

// The current pair with its price and change; a press opens the market menu: quote chips and search over every
// pair, favourite stars, and "view_market" to the markets list. Without a current pair it asks to add one.
FocusedMenu {
    id: root

    required property MarketBoard board
    property real sizeFactor: 2.4
    property int textStyleType: TextStyleTypes.SmallBody
    property bool fullBorder: false
    // A wider mini chart beside the pair (the mobile home's selector).
    property bool wideChart: false
    readonly property bool hasTicker: root.board.hasCurrent

    objectName: "marketSelector"
    itemHeightFactor: Responsive.isMobile ? 10 : 6
    menuWidth: Responsive.responsiveSize * (Responsive.isMobile ? 95 : 70)
    maxVisibleItems: 14
    headerHeight: Responsive.responsiveSize * (Responsive.isMobile ? 26 : 16)
    footerHeight: Responsive.responsiveSize * (Responsive.isMobile ? 11 : 6)
    menuDecoration: ({
            color: KitColors.or(Theme.baseBackgroundColor, "#000000"),
            borderWidth: 1.3,
            borderColor: KitColors.or(Theme.sidebarPopupColor, "transparent")
        })
    // The rows change with every trade: a closed menu counts them and builds none.
    model: !HomeViewModel.isDataLoaded ? new Array(20).fill({}) : root.shown ? root.board.rows : []
    rowCount: HomeViewModel.isDataLoaded ? root.board.rowCount : 20
    Accessible.name: root.hasTicker ? root.board.currentCode : Translations.tr("add_trading_pair")

    onOpened: HomeViewModel.clearSearchText()
    onTriggered: index => {
        const row = root.board.rows[index];
        if (row !== undefined)
            HomeViewModel.selectPairHelper(row.pairId, "", !Responsive.isMobile);
    }

    contentItem: Rectangle {
        implicitWidth: selectorRow.implicitWidth
        implicitHeight: selectorRow.implicitHeight
        color: "transparent"
        border.width: root.fullBorder ? 1 : 0
        border.color: KitColors.or(Theme.inactiveColor, "#9E9E9E")

        Rectangle {
            anchors.top: parent.top
            width: parent.width
            height: root.hasTicker ? 1.7 : 1
            color: root.hasTicker ? KitColors.or(Theme.highlightColor, "#9C27B0") : "#000000"
            visible: !root.fullBorder
        }
        RowLayout {
            id: selectorRow
            anchors.fill: parent
            anchors.leftMargin: Responsive.sizedWidth(Responsive.isMobile ? Responsive.LowMed : Responsive.Low)
            anchors.rightMargin: Responsive.responsiveSize * 0.4
            spacing: 0

            NotFittedText {
                objectName: "addTradingPair"
                Layout.fillWidth: true
                visible: !root.hasTicker
                text: "add_trading_pair"
                color: Theme.inactiveTextColor
                textStyleType: root.textStyleType
            }
            FavedPair {
                objectName: "selectorPair"
                Layout.fillWidth: true
                Layout.preferredWidth: 19
                visible: root.hasTicker
                entry: root.board.current
                clickable: false
                emphasised: true
                showCoinIcon: true
                horizontalPadding: 0
                textStyleType: root.textStyleType
            }
            // The pair's day in the summary's charts (a module that builds on this one: loaded by address), while
            // they hold an entry for it.
            Loader {
                id: selectorChart
                objectName: "selectorChart"
                readonly property var chart: selectorChart.item
                readonly property bool shown: root.hasTicker && selectorChart.chart !== null
                                              && selectorChart.chart.hasEntry
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: selectorChart.chart !== null && selectorChart.chart.points === 0 ? 14
                                     : root.wideChart ? 17 : 11
                visible: selectorChart.shown
                Component.onCompleted: selectorChart.setSource("qrc:/qt/qml/Mirvex/Summary/view/SummaryPairChart.qml", {
                    pairName: Qt.binding(() => String(root.board.current.pairCode ?? ""))
                })
            }
            BaseIcon {
                objectName: "selectorArrow"
                icon: "expand_more"
                size: Responsive.responsiveSize * root.sizeFactor * 1.8
                color: Theme.textColor
            }
        }
    }

    header: Column {
        spacing: Responsive.responsiveSize * 0.5
        topPadding: Responsive.responsiveSize * 0.5

        ListView {
            objectName: "quoteChips"
            width: parent.width
            height: Responsive.responsiveSize * (Responsive.isMobile ? 8 : 4.5)
            orientation: ListView.Horizontal
            spacing: Responsive.responsiveSize * 0.5
            model: root.board.quotes.length + 1
            delegate: Rectangle {
                id: chip

                required property int index
                readonly property string modelData: chip.index === 0 ? Translations.tr("all").toUpperCase()
                                                                     : root.board.quotes[chip.index - 1]
                readonly property bool selected: chip.index === 0 ? root.board.quoteFilter === ""
                                                                  : chip.modelData === root.board.quoteFilter.toUpperCase()

                objectName: "quoteChip" + chip.index
                width: Responsive.responsiveSize * (Responsive.isMobile ? 12 : 9)
                height: ListView.view.height
                radius: 4
                color: chip.selected ? KitColors.or(Theme.inactiveColor, "#9E9E9E")
                                     : KitColors.or(Theme.baseBackgroundColor, "transparent")
                Behavior on color {
                    ColorAnimation {
                        duration: 200
                    }
                }
                activeFocusOnTab: true
                Accessible.role: Accessible.RadioButton
                Accessible.name: chip.modelData
                Accessible.checkable: true
                Accessible.checked: chip.selected
                Accessible.onPressAction: chip.choose()
                Keys.onSpacePressed: chip.choose()
                Keys.onReturnPressed: chip.choose()
                function choose() {
                    root.board.quoteFilter = chip.index === 0 ? "" : chip.modelData;
                }
                BaseText {
                    anchors.fill: parent
                    text: chip.modelData
                    translated: false
                    textStyleType: Responsive.isMobile ? TextStyleTypes.LargeLabel : TextStyleTypes.SmallLabel
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: chip.choose()
                }
                FocusMark {
                    target: chip
                }
            }
        }
        CustomTextFormField {
            id: search
            objectName: "marketSearch"
            x: Responsive.sizedWidth(Responsive.Low)
            width: parent.width - 2 * Responsive.sizedWidth(Responsive.Low)
            hintText: "search_txt"
            styleType: TextStyleTypes.LargeLabel
            fillColor: KitColors.or(Theme.baseBackgroundColor, "transparent")
            contentPadding: Responsive.responsiveSize
            input.topPadding: Responsive.responsiveSize * 2
            input.bottomPadding: Responsive.responsiveSize * 2
            // A picture only: the field itself is the stop and the reader's node.
            prefixWidget: Item {
                readonly property real iconSize: Responsive.responsiveSize * (Responsive.isMobile ? 5 : 2.8)
                objectName: "marketSearchIcon"
                width: Responsive.responsiveSize * (Responsive.isMobile ? 3 + 1 : 2 + 1) + iconSize
                height: iconSize
                BaseIcon {
                    x: Responsive.responsiveSize * (Responsive.isMobile ? 3 : 2)
                    icon: "search"
                    size: parent.iconSize
                    color: Theme.textColor
                }
            }
            text: HomeViewModel.searchText
            onChanged: text => HomeViewModel.searchText = text
            Keys.onDownPressed: root.focusRows()
            Component.onCompleted: root.searchField = search
        }
    }

    footer: Item {
        BaseNotFittedTextButton {
            objectName: "viewMarket"
            anchors.centerIn: parent
            text: "view_market"
            color: Theme.highlightColor
            pressedAction: () => {
                HomeShell.viewMarkets(!Responsive.isMobile);
                root.close();
            }
        }
    }

    rowDelegate: FocusedMenuRow {
        id: menuRow

        required property var modelData
        readonly property bool placeholder: menuRow.modelData.pairId === undefined
        // What the row leaves its parts inside its margins: the star is sized to it, so that neither the star nor
        // its focus ring reaches under the next row.
        readonly property real partHeight: Math.max(0, menuRow.height - 2 * Responsive.sizedHeight(Responsive.ExtremeLow))

        menu: root
        hasAction: !menuRow.placeholder
        accessibleName: menuRow.placeholder ? "" : String(menuRow.modelData.code ?? "")
        RowLayout {
            spacing: Responsive.responsiveSize * 0.5
            BaseIconButton {
                id: star
                visible: !menuRow.placeholder
                objectName: "favStar"
                sizeFactor: Math.max(1, menuRow.partHeight - 2 * star.padding) / Responsive.responsiveSize
                accessibleName: "Favourite"
                icon: menuRow.modelData.fav === true ? "star" : "star_border"
                iconColor: menuRow.modelData.fav === true ? "#FFEB3B" : Theme.inactiveColor
                pressedAction: () => HomeViewModel.switchPairFav(String(menuRow.modelData.code))
            }
            Repeater {
                model: menuRow.placeholder ? 0 : 1
                BaseImage {
                    path: menuRow.modelData.coinIcon ?? ""
                    isCoin: true
                    widthFactor: 3.3
                }
            }
            ShimmeredWidget {
                visible: menuRow.placeholder
                circle: true
                widthFactor: 8
                heightFactor: 8
            }
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: titleText.implicitHeight
            NotFittedText {
                id: titleText
                width: parent.width
                visible: !menuRow.placeholder
                text: String(menuRow.modelData.title ?? "")
                translated: false
                textStyleType: TextStyleTypes.LargeLabel
            }
            ShimmeredWidget {
                visible: menuRow.placeholder
                widthFactor: 26
                heightFactor: 3
            }
        }
        NotFittedText {
            visible: !menuRow.placeholder
            text: String(menuRow.modelData.changeText ?? "")
            translated: false
            textStyleType: TextStyleTypes.LargeLabel
            color: Number(menuRow.modelData.change ?? 0) > 0 ? KitColors.or(Theme.buyTextColor, "#00C853")
                 : Number(menuRow.modelData.change ?? 0) < 0 ? KitColors.or(Theme.sellTextColor, "#FF1744")
                 : Theme.textColor
        }
    }
}
