pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The P&L line of the period: the period text and the figures in the buy, sell or inactive colour; a failed load
// shows its error. When clickable, a tap opens the balance performance.
Item {
    id: root

    property bool failed: false
    property string figures: ""
    property int sign: 0
    property int days: 7
    property bool clickable: false
    signal opened

    readonly property string periodText: Translations.revision >= 0 ? Translations.tr("p_l_filter_time", [root.days]) : ""
    readonly property string shownText: root.failed ? root.figures : root.periodText + " " + root.figures
    readonly property color valueColor: root.sign < 0 ? Theme.sellTextColor : root.sign > 0 ? Theme.buyTextColor
                                                                                          : Theme.inactiveTextColor

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: Responsive.responsiveWidth(0.2)
        BaseText {
            objectName: "plText"
            text: root.shownText
            translated: false
            fontWeight: Font.Bold
            color: root.failed ? Theme.errorTextColor : root.valueColor
            textStyleType: root.failed ? TextStyleTypes.MediumLabel
                                       : Responsive.isMobile ? TextStyleTypes.SmallBody : TextStyleTypes.LargeLabel
        }
        BaseIcon {
            visible: root.clickable
            icon: "keyboard_arrow_right"
            color: Theme.inactiveTextColor
        }
    }
    Rectangle {
        anchors.fill: row
        visible: root.clickable && link.containsMouse
        color: KitColors.alpha(Theme.textColor, 0.1)
    }
    PressArea {
        id: link
        objectName: "plLink"
        enabled: root.clickable
        visible: root.clickable
        hoverEnabled: true
        name: root.shownText
        onActivated: root.opened()
    }
}
