pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Summary

// A signed percentage: an arrow and the text in the colour of the sign; the background flashes in that colour
// when the value changes. No value shows a placeholder.
Item {
    id: root

    // A fixed colour; undefined follows the sign of the value.
    property var fixedColor: undefined
    // The percentage; undefined or NaN-free null shows the placeholder.
    property var value: undefined
    property real iconSizeFactor: 3
    property var textStyleType: TextStyleTypes.SmallBody
    // Qt.AlignLeft, Qt.AlignHCenter or Qt.AlignRight.
    property int alignment: Qt.AlignLeft

    readonly property bool hasValue: root.value !== undefined && root.value !== null
    readonly property color itemColor: {
        if (root.fixedColor !== undefined)
            return root.fixedColor;
        if (!root.hasValue)
            return "transparent";
        if (root.value === 0)
            return KitColors.or(Theme.inactiveTextColor, "transparent");
        if (root.value > 0)
            return KitColors.or(Theme.buyTextColor, "transparent");
        return KitColors.or(Theme.sellTextColor, "transparent");
    }
    readonly property string text: root.hasValue ? SummaryCells.percentText(root.value) : ""
    // Early in a flash (its first 0.6 s) the foreground turns to the text colour so it stays readable on the flash.
    // Its own flag, not the timer's running: a restart stops and starts the timer, which would turn the colours
    // there and back on every change of a stream.
    property bool early: false
    readonly property color foreground: root.early ? KitColors.or(Theme.textColor, "white") : root.itemColor

    implicitWidth: root.hasValue ? row.implicitWidth : Responsive.responsiveWidth(10)
    implicitHeight: root.hasValue ? row.implicitHeight : Responsive.heightUnit * 4.2

    Accessible.role: Accessible.StaticText
    Accessible.name: root.text

    // A new item shows no flash; only a later change does.
    property bool settled: false
    Component.onCompleted: root.settled = true
    onValueChanged: {
        if (!root.hasValue || !root.settled)
            return;
        root.early = true;
        textPhase.restart();
        flash.flash();
    }

    // The flash: the background, in the item's colour, fades out over one second on a bounce-in-out curve. The
    // fade runs on the render thread where there is one, so a stream of changes costs the UI thread no work per
    // frame.
    FlashFill {
        id: flash
        objectName: "percentFlash"
        anchors.fill: parent
        radius: 3
        color: root.itemColor
        duration: 1000
    }
    // The text's part of the flash: its first 0.6 s.
    Timer {
        id: textPhase
        objectName: "percentTextPhase"
        interval: 600
        onTriggered: root.early = false
    }
    ShimmeredWidget {
        objectName: "percentPlaceholder"
        visible: !root.hasValue
        anchors.fill: parent
        widthFactor: 10
        heightFactor: 4.2
    }
    // The arrow and the text placed by hand: a layout here arranged itself again two or three times for every new
    // value (its text's width moves it, and its width moves it again within the item). Sizes and places are
    // rounded as a row layout rounds them, so the pair lands on the same pixels.
    Item {
        id: row
        readonly property real gap: Responsive.responsiveWidth(root.iconSizeFactor / 16)
        readonly property real textX: arrow.visible ? arrow.width + row.gap : 0
        visible: root.hasValue
        implicitWidth: row.textX + label.width
        implicitHeight: Math.max(arrow.visible ? arrow.height : 0, label.height)
        anchors.verticalCenter: parent.verticalCenter
        x: root.alignment === Qt.AlignRight ? root.width - row.width
           : root.alignment === Qt.AlignHCenter ? (root.width - row.width) / 2 : 0

        BaseIcon {
            id: arrow
            objectName: "percentArrow"
            width: Math.ceil(arrow.implicitWidth)
            height: Math.ceil(arrow.implicitHeight)
            y: Math.floor((row.height - arrow.height) / 2)
            visible: root.hasValue && root.value !== 0
            icon: root.hasValue && root.value >= 0 ? "arrow_drop_up" : "arrow_drop_down"
            size: Responsive.responsiveSize * root.iconSizeFactor
            color: root.foreground
        }
        Text {
            id: label
            objectName: "percentText"
            x: Math.round(row.textX)
            y: Math.floor((row.height - label.height) / 2)
            width: Math.ceil(label.implicitWidth)
            height: Math.ceil(label.implicitHeight)
            text: root.text
            textFormat: Text.PlainText
            color: root.foreground
            font: TextStyles.font(root.textStyleType, Responsive.windowWidth, Responsive.windowHeight)
        }
    }
}
