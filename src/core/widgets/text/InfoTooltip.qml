pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Mirvex.Core
import Mirvex.Widgets

// An information icon; a click opens a tooltip with the finished (already translated) `message`.
Item {
    id: root

    property string message
    property var color: undefined

    implicitWidth: icon.implicitWidth
    implicitHeight: icon.implicitHeight

    BaseIcon {
        id: icon
        icon: "info_outline"
        size: Responsive.responsiveSize * 3
        color: KitColors.or(root.color, Theme.inactiveTextColor)
    }
    PressArea {
        name: "Information"
        description: root.message
        onActivated: tip.visible ? tip.close() : tip.open()
    }
    Popup {
        id: tip
        y: root.height
        padding: Responsive.responsiveSize * 2.6
        width: Math.min(tip.contentItem.implicitWidth + 2 * tip.padding, Responsive.responsiveSize * 60)
        background: Rectangle {
            color: KitColors.or(Theme.baseBackgroundColor, "#202020")
            border.color: KitColors.or(Theme.textColor, "#ffffff")
            radius: 10
        }
        contentItem: NotFittedText {
            text: root.message
            translated: false
            textStyleType: TextStyleTypes.SmallBody
            color: Theme.textColor
            maxLines: 10
        }
    }
}
