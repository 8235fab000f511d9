pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// A coloured bar (6 shares) before a caption (2 shares), e.g. the order book's seller and buyer captions.
Item {
    id: root

    property string text
    property var color: undefined
    property string alignment: "before"

    readonly property real gap: Responsive.responsiveWidth(0.5)
    readonly property real share: Math.max(0, root.width - 2 * root.gap) / 8

    implicitWidth: 200
    implicitHeight: caption.implicitHeight

    Rectangle {
        width: root.share * 6
        height: Responsive.heightUnit * 0.4
        anchors.verticalCenter: parent.verticalCenter
        color: KitColors.or(root.color, KitColors.primary)
    }
    BaseText {
        id: caption
        x: root.share * 6 + root.gap
        width: root.share * 2
        height: root.height
        text: root.text
        textStyleType: TextStyleTypes.SmallBody
        fontWeight: 600
        color: root.color
        style: ({ pixelSize: Responsive.responsiveSize * (Responsive.isMobile ? 3.6 : 2.4), lineHeight: 0.7 })
    }
}
