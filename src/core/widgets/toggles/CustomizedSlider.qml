pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A stepped slider over a list of values with the values written under it. It reports the index, not the value.
ColumnLayout {
    id: root

    required property var values
    property int initialIndex: 0
    // function(value) -> label text, or null/undefined for the value's own text.
    property var labelBuilder: undefined
    property color highlightColor: KitColors.or(Theme.highlightColor, "#5D63FF")
    property color sideBarColor: KitColors.or(Theme.sidebarPopupColor, "grey")
    property color textColor: KitColors.or(Theme.textColor, "white")
    property bool lightTheme: Theme.isLight
    // What a reader calls the slider; it reads the chosen value's label beside it.
    property string accessibleName: ""

    readonly property alias slider: slider
    readonly property font _labelFont: TextStyles.font(Responsive.isMobile ? TextStyleTypes.LargeLabel : TextStyleTypes.MediumLabel,
                                                        Responsive.windowWidth, Responsive.windowHeight)
    // Taken from initialIndex once; changed only by moving the slider.
    property int _valueIndex: 0

    // The new position: the index as a number.
    signal changed(real position)

    // The value's shortest decimal text, always with a fractional part (25 reads 25.0).
    function valueText(value: var): string {
        const text = String(value)
        return Number.isInteger(value) && text.indexOf("e") < 0 ? text + ".0" : text
    }
    function _build(builder: var, value: var): var {
        return builder(value)
    }
    function _label(value: var): var {
        const built = root.labelBuilder ? root._build(root.labelBuilder, value) : undefined
        return built === undefined || built === null ? root.valueText(value) : built
    }
    function _onChanged(position: real): void {
        root._valueIndex = Math.floor(position)
        root.changed(position)
    }

    Component.onCompleted: root._valueIndex = root.initialIndex
    spacing: Responsive.responsiveHeight(0.5, 0.8)

    Slider {
        id: slider
        Layout.fillWidth: true
        from: 0
        to: Math.max(0, root.values.length - 1)
        stepSize: 1
        snapMode: Slider.SnapAlways
        value: root._valueIndex
        onMoved: root._onChanged(slider.value)
        Accessible.name: root.accessibleName
        Accessible.description: root.values.length > 0
                                ? String(root._label(root.values[Math.max(0, Math.min(root.values.length - 1,
                                                                                       Math.round(slider.value)))]))
                                : ""

        readonly property real trackHeight: Responsive.responsiveSize * (Responsive.isMobile ? 2.5 : 1.8)
        background: Rectangle {
            x: slider.leftPadding
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: slider.availableWidth
            height: slider.trackHeight
            radius: height / 2
            color: root.lightTheme ? Qt.hsla(root.sideBarColor.hslHue, root.sideBarColor.hslSaturation,
                                             Math.max(0, root.sideBarColor.hslLightness - 0.08), 1)
                                   : Qt.hsla(root.sideBarColor.hslHue, root.sideBarColor.hslSaturation,
                                             Math.min(1, root.sideBarColor.hslLightness + 0.06), 1)
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: height / 2
                color: root.highlightColor
            }
        }
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + slider.availableHeight / 2 - height / 2
            width: slider.trackHeight * 1.8
            height: width
            radius: width / 2
            color: root.highlightColor
        }
    }
    // The labels stand by their own positions rather than in a row layout: a layout that grew with the window kept
    // the last label's earlier, smaller width and pushed it past the right edge.
    Item {
        id: labelRow
        Layout.fillWidth: true
        implicitHeight: labelMetrics.height

        FontMetrics {
            id: labelMetrics
            font: root._labelFont
        }
        TextMetrics {
            id: lastLabel
            font: root._labelFont
            text: root.values.length > 0 ? root._label(root.values[root.values.length - 1]) : ""
        }
        Repeater {
            model: root.values
            delegate: Text {
                required property var modelData
                required property int index
                readonly property bool last: index === root.values.length - 1
                // Each label but the last starts at its share of the width the last one leaves; the last ends at
                // the right edge.
                x: last ? labelRow.width - implicitWidth
                        : index * Math.max(0, labelRow.width - lastLabel.advanceWidth) / Math.max(1, root.values.length - 1)
                text: root._label(modelData)
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                color: root.textColor
                font: root._labelFont
            }
        }
    }
}
