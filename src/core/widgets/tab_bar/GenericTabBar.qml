pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Mirvex.Core
import Mirvex.Widgets

// The shared tab bar: translated labels (the selected one in the text colour and medium body style), an underline
// of 3 px in the highlight colour across the whole tab, and on desktop at most `maxWidthFactor` size units wide.
// `tabPressed(index)` reports a press; the owner moves `currentIndex`.
TabBar {
    id: root

    property var titles: []
    property real maxWidthFactor: 70
    // Labels from this index on are shown as written (-1: every label is a translation key).
    property int translatedCount: -1
    property real tabHeight: Responsive.responsiveSize * (Responsive.isMobile ? 11 : 9)

    signal tabPressed(int index)

    width: Responsive.isMobile ? parent.width : Math.min(parent.width, Responsive.responsiveSize * root.maxWidthFactor)
    padding: 0
    background: Item {}

    Repeater {
        model: root.titles

        TabButton {
            id: tab

            required property string modelData
            required property int index

            objectName: "tab" + tab.index
            // The bar's height is the tabs' one, whatever the label's lines: a label that wraps at the width the bar
            // hands out would otherwise change the height the bar is working out.
            height: root.tabHeight
            implicitHeight: root.tabHeight
            leftPadding: Responsive.responsiveSize * 0.2
            rightPadding: Responsive.responsiveSize * 0.2
            onClicked: root.tabPressed(tab.index)
            background: Rectangle {
                color: "transparent"
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 3
                    visible: tab.index === root.currentIndex
                    color: KitColors.or(Theme.highlightColor, "#E040FB")
                }
                FocusMark {
                    target: tab
                    shown: tab.visualFocus
                }
            }
            readonly property bool translated: root.translatedCount < 0 || tab.index < root.translatedCount
            Accessible.name: tab.translated && Translations.revision >= 0 ? Translations.tr(tab.modelData) : tab.modelData
            contentItem: NotFittedText {
                text: tab.modelData
                translated: tab.translated
                textAlign: "center"
                color: tab.index === root.currentIndex ? Theme.textColor : Theme.inactiveTextColor
                textStyleType: tab.index === root.currentIndex ? TextStyleTypes.MediumBody : TextStyleTypes.SmallBody
                maxLines: 4
            }
        }
    }
}
