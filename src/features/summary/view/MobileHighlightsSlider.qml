pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Summary

// The three highlight cards in an endless carousel that turns every 6 s (paused while touched), the centre card
// enlarged, with a dot for each card. It starts on the losers card.
ColumnLayout {
    id: root

    required property AssetsViewModel vm
    property int revision: 0
    property alias currentIndex: carousel.currentIndex

    spacing: Responsive.heightUnit

    PathView {
        id: carousel
        objectName: "highlightsCarousel"
        Layout.fillWidth: true
        Layout.preferredHeight: Responsive.windowHeight * 0.25
        model: 3
        currentIndex: 1
        pathItemCount: 3
        snapMode: PathView.SnapOneItem
        preferredHighlightBegin: 0.5
        preferredHighlightEnd: 0.5
        highlightRangeMode: PathView.StrictlyEnforceRange
        highlightMoveDuration: 800
        clip: true
        activeFocusOnTab: true
        Accessible.role: Accessible.PageTabList
        Accessible.name: Translations.revision >= 0 ? Translations.tr("highlights_switch_label") : ""
        Keys.onLeftPressed: carousel.decrementCurrentIndex()
        Keys.onRightPressed: carousel.incrementCurrentIndex()
        readonly property real pageWidth: width * 0.6
        path: Path {
            startX: carousel.width / 2 - carousel.pageWidth * 1.5
            startY: carousel.height / 2
            PathLine { x: carousel.width / 2 + carousel.pageWidth * 1.5; y: carousel.height / 2 }
        }
        delegate: Item {
            id: page
            required property int index
            readonly property bool isCurrent: PathView.isCurrentItem
            width: carousel.pageWidth
            height: carousel.height
            scale: page.isCurrent ? 1 : 1 / 1.19
            Behavior on scale { NumberAnimation { duration: 300 } }
            HighlightsCard {
                anchors.fill: parent
                anchors.leftMargin: Responsive.responsiveWidth(1.8)
                anchors.rightMargin: Responsive.responsiveWidth(1.8)
                type: page.index
                items: root.revision >= 0 ? root.vm.highlightItems(page.index) : []
            }
        }
        FocusMark {
            target: carousel
        }
        Timer {
            interval: 6000
            repeat: true
            running: root.visible && !carousel.moving && !carousel.dragging
            onTriggered: carousel.incrementCurrentIndex()
        }
    }
    Row {
        objectName: "highlightDots"
        Layout.alignment: Qt.AlignHCenter
        spacing: Responsive.responsiveWidth(1.5)
        Repeater {
            model: 3
            Rectangle {
                required property int index
                readonly property bool active: index === carousel.currentIndex
                width: Responsive.responsiveWidth(2)
                height: width
                radius: width / 2
                color: active ? KitColors.or(Theme.textColor, "white") : "transparent"
                border.color: active ? KitColors.or(Theme.textColor, "white")
                                     : KitColors.or(Theme.inactiveTextColor, Qt.rgba(1, 1, 1, 0.54))
                Behavior on color { ColorAnimation { duration: 300; easing.type: Easing.InOutQuad } }
            }
        }
    }
}
