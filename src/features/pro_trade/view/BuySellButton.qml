pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// The order side toggle: buy and sell side by side, the chosen one filled in its side's colour.
Rectangle {
    id: root

    property bool isBuy: true

    // A tap on either side, also on the side already chosen.
    signal sideTapped(bool buy)

    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }

    readonly property color buyColor: KitColors.or(Theme.buyColor, "white")
    readonly property color sellColor: KitColors.or(Theme.sellColor, "white")

    implicitHeight: Responsive.responsiveSize * (Responsive.isMobile ? 6 : 4.4)
    color: "transparent"
    border.width: 1
    border.color: root.isBuy ? root.buyColor : root.sellColor

    RowLayout {
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0
        Repeater {
            model: [true, false]
            delegate: Rectangle {
                id: side
                required property bool modelData
                readonly property bool chosen: side.modelData === root.isBuy
                objectName: side.modelData ? "buySide" : "sellSide"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                color: side.chosen ? (side.modelData ? root.buyColor : root.sellColor) : "transparent"
                Text {
                    anchors.centerIn: parent
                    text: root.translate(side.modelData ? "SIDES_buy" : "SIDES_sell").toUpperCase()
                    textFormat: Text.PlainText
                    color: side.chosen && !side.modelData && Theme.isLight
                           ? KitColors.or(Theme.baseBackgroundColor, "white") : KitColors.or(Theme.textColor, "white")
                    font: TextStyles.font(Responsive.isMobile ? TextStyleTypes.MediumBody : TextStyleTypes.LargeLabel,
                                          Responsive.windowWidth, Responsive.windowHeight, 600)
                }
                PressArea {
                    objectName: side.modelData ? "buySidePress" : "sellSidePress"
                    name: root.translate(side.modelData ? "SIDES_buy" : "SIDES_sell").toUpperCase()
                    role: Accessible.RadioButton
                    checkable: true
                    checked: side.chosen
                    onActivated: root.sideTapped(side.modelData)
                }
            }
        }
    }
}
