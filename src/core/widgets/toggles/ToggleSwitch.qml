pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// Two joined text buttons, one of them active. A tap on the active one does nothing.
Item {
    id: root

    required property string leftText
    required property string rightText
    property bool isLeft: true
    property color textColor: KitColors.or(Theme.textColor, "white")
    property color inactiveTextColor: KitColors.or(Theme.inactiveTextColor, "grey")
    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }

    // The choice, taken from isLeft once and changed only by taps.
    property bool _isLeft: true

    // True when the left option was chosen.
    signal toggled(bool isLeft)

    function _setIsLeft(left: bool): void {
        if (left === root._isLeft)
            return
        root._isLeft = left
        root.toggled(root._isLeft)
    }

    Component.onCompleted: root._isLeft = root.isLeft
    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 0
        Repeater {
            model: 2
            delegate: Item {
                id: option
                required property int index
                readonly property bool isLeftOption: option.index === 0
                readonly property bool active: root._isLeft === option.isLeftOption
                readonly property real r: 1.25 * Responsive.responsiveSize

                objectName: option.isLeftOption ? "leftOption" : "rightOption"
                implicitWidth: label.implicitWidth + 2 * 2.6 * Responsive.responsiveSize
                implicitHeight: label.implicitHeight + 2 * Responsive.responsiveSize
                opacity: option.active ? 1 : 0.7

                Canvas {
                    // Rounded only on the outer corners.
                    anchors.fill: parent
                    property color edge: option.active ? "white" : Qt.rgba(1, 1, 1, 0.5)
                    onEdgeChanged: requestPaint()
                    onWidthChanged: requestPaint()
                    onPaint: {
                        const ctx = getContext("2d")
                        const w = width - 1
                        const h = height - 1
                        const rl = option.isLeftOption ? option.r : 0
                        const rr = option.isLeftOption ? 0 : option.r
                        ctx.reset()
                        ctx.strokeStyle = edge
                        ctx.lineWidth = 1
                        ctx.beginPath()
                        ctx.moveTo(0.5 + rl, 0.5)
                        ctx.lineTo(w - rr, 0.5)
                        ctx.arcTo(w, 0.5, w, 0.5 + rr, rr)
                        ctx.lineTo(w, h - rr)
                        ctx.arcTo(w, h, w - rr, h, rr)
                        ctx.lineTo(0.5 + rl, h)
                        ctx.arcTo(0.5, h, 0.5, h - rl, rl)
                        ctx.lineTo(0.5, 0.5 + rl)
                        ctx.arcTo(0.5, 0.5, 0.5 + rl, 0.5, rl)
                        ctx.stroke()
                    }
                }
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: root.translate(option.isLeftOption ? root.leftText : root.rightText)
                    textFormat: Text.PlainText
                    color: option.active ? root.textColor : root.inactiveTextColor
                    font.pixelSize: Responsive.responsiveSize * 2.2
                }
                PressArea {
                    name: label.text
                    role: Accessible.RadioButton
                    checkable: true
                    checked: option.active
                    onActivated: root._setIsLeft(option.isLeftOption)
                }
            }
        }
    }
}
