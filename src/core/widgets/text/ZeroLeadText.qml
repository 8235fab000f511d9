pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// A number whose leading zeros (and dots) are drawn at half opacity: 0.000123 shows "0.000" faint; "0.000",
// "12.50" and negative numbers have no faint part. With `force` the faint part is at full opacity.
Item {
    id: root

    property string text
    property var color: undefined
    property font font: TextStyles.font(TextStyleTypes.MediumBody, Responsive.windowWidth, Responsive.windowHeight)
    property int textAlign: Text.AlignLeft
    property bool force: false

    readonly property int zeroIndex: ZeroLead.leadLength(root.text)
    // A caller that already holds the split may bind both instead of `text`: they write straight into the two
    // text items, so no copy of the string is kept on the script heap.
    property alias lead: leadText.text
    property alias rest: restText.text
    readonly property color fullColor: KitColors.or(root.color, KitColors.or(Theme.textColor, "#ffffff"))

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        x: root.textAlign === Text.AlignRight ? root.width - row.width
         : root.textAlign === Text.AlignHCenter ? (root.width - row.width) / 2 : 0
        Text {
            id: leadText
            objectName: "lead"
            text: root.zeroIndex < 0 ? "" : root.text.substring(0, root.zeroIndex)
            textFormat: Text.PlainText
            font: root.font
            color: KitColors.alpha(root.fullColor, root.force ? 1.0 : 0.5)
            Component.onCompleted: ZeroLead.releaseViewport(leadText)
        }
        Text {
            id: restText
            objectName: "rest"
            text: root.zeroIndex < 0 ? root.text : root.text.substring(root.zeroIndex)
            textFormat: Text.PlainText
            font: root.font
            color: root.fullColor
            Component.onCompleted: ZeroLead.releaseViewport(restText)
        }
    }
}
