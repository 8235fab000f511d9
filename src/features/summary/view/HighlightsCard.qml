pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Summary

// One highlight card: a strip in the card's colour, its icon and title, and three coins (placeholders until the
// mini charts are in). A coin opens its information pane.
Rectangle {
    id: root

    // 0 gainers, 1 losers, 2 new assets.
    property int type: 0
    property var items: []
    readonly property color typeColor: root.type === 0 ? KitColors.or(Theme.buyTextColor, "green")
                                     : root.type === 1 ? KitColors.or(Theme.sellTextColor, "red")
                                                       : KitColors.or(Theme.inactiveTextColor, "grey")
    readonly property bool mobile: Responsive.isMobile

    objectName: "highlightsCard" + root.type
    implicitHeight: column.implicitHeight + Responsive.heightUnit * 2
    color: KitColors.or(Theme.sidebarPopupColor, Theme.isLight ? "#f4f5f7" : "#1c1e22")
    radius: 10

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Responsive.responsiveSize * (root.mobile ? 0.75 : 0.55)
        radius: 10
        color: root.typeColor
    }
    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Responsive.responsiveWidth(1.2)
        anchors.topMargin: Responsive.heightUnit * (root.mobile ? 1.5 : 2.5)
        anchors.bottom: root.mobile ? parent.bottom : undefined
        spacing: Responsive.heightUnit * (root.mobile ? 0.3 : 1)
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Responsive.responsiveWidth(0.8)
            BaseIcon {
                objectName: "highlightIcon" + root.type
                icon: root.type === 0 ? "arrow_upward" : root.type === 1 ? "arrow_downward" : "fiber_new"
                size: Responsive.responsiveSize * 3
                color: root.typeColor
            }
            BaseText {
                text: ["highlights_gainers", "highlights_losers", "highlights_new"][root.type]
                fontWeight: Font.Black
                textStyleType: TextStyleTypes.MediumBody
            }
        }
        Repeater {
            model: root.items
            HighlightItem {
                required property var modelData
                Layout.fillWidth: true
                Layout.fillHeight: root.mobile
                item: modelData
            }
        }
    }

    component HighlightItem: Item {
        id: line
        property var item: null
        readonly property bool hasEntry: line.item !== null && line.item.hasEntry === true
        implicitHeight: root.mobile ? row.implicitHeight
                                    : Math.max(row.implicitHeight, Responsive.heightUnit * 6) + Responsive.heightUnit

        Rectangle {
            anchors.fill: parent
            radius: 5
            color: press.containsMouse ? KitColors.or(Theme.inactiveColor, "transparent") : "transparent"
        }
        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: Responsive.responsiveWidth(0.6)
            anchors.rightMargin: Responsive.responsiveWidth(0.6)
            spacing: Responsive.responsiveWidth(0.8)
            Item {
                Layout.preferredWidth: line.hasEntry ? 3 : 6
                Layout.fillWidth: true
                implicitHeight: Responsive.responsiveWidth(root.mobile ? 6 : 4)
                BaseImage {
                    visible: line.hasEntry
                    width: Responsive.responsiveWidth(root.mobile ? 6 : 4)
                    height: width
                    anchors.verticalCenter: parent.verticalCenter
                    isCoin: true
                    path: line.hasEntry ? IconKeys.coin(line.item.coinCode, line.item.logo) : ""
                }
                ShimmeredWidget {
                    visible: !line.hasEntry
                    anchors.fill: parent
                    millisecondsDelay: 300 * (line.item ? line.item.index : 0)
                }
            }
            ColumnLayout {
                Layout.preferredWidth: 15
                Layout.fillWidth: true
                spacing: 0
                visible: line.hasEntry
                NotFittedText {
                    Layout.fillWidth: true
                    text: line.hasEntry ? line.item.name : ""
                    translated: false
                    textAlign: "start"
                    maxLines: 1
                    textStyleType: TextStyleTypes.SmallBody
                }
                NotFittedText {
                    Layout.fillWidth: true
                    text: line.hasEntry ? line.item.code : ""
                    translated: false
                    textAlign: "start"
                    maxLines: 1
                    color: Theme.inactiveTextColor
                    textStyleType: TextStyleTypes.SmallBody
                }
            }
            ColumnLayout {
                Layout.preferredWidth: 15
                Layout.fillWidth: true
                spacing: 0
                visible: line.hasEntry
                NotFittedText {
                    Layout.fillWidth: true
                    text: line.hasEntry ? line.item.priceText : ""
                    translated: false
                    textAlign: "end"
                    maxLines: 1
                    textStyleType: TextStyleTypes.SmallBody
                }
                PercentItem {
                    Layout.alignment: Qt.AlignRight
                    value: line.hasEntry ? line.item.change : 0
                    iconSizeFactor: 4
                    alignment: Qt.AlignRight
                }
            }
            Repeater {
                model: line.hasEntry ? 0 : 2
                ShimmeredWidget {
                    required property int index
                    Layout.preferredWidth: 15
                    Layout.fillWidth: true
                    implicitHeight: Responsive.heightUnit * 4
                    millisecondsDelay: 300 * (line.item ? line.item.index : 0)
                }
            }
            BaseIcon {
                visible: press.containsMouse && line.hasEntry
                icon: "arrow_forward"
                size: Responsive.responsiveSize * 3
                color: Theme.textColor
            }
        }
        PressArea {
            id: press
            visible: line.hasEntry
            hoverEnabled: true
            name: line.hasEntry ? line.item.name + " " + line.item.code : ""
            onActivated: SummaryNavigation.openCoinInfo(line.item.coinCode, !Responsive.isMobile)
        }
    }
}
