pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// A horizontal line, 1.5 high in total, centred, with indents at both ends.
Item {
    id: root

    property var color: undefined
    property var customIndent: undefined
    property var endIndent: undefined
    property var thickness: undefined
    // The light variant: text colour, thickness 0.8.
    property bool thickLight: false

    readonly property real effectiveThickness: root.thickLight ? 0.8 : root.thickness !== undefined && root.thickness !== null
                                               ? root.thickness : Responsive.responsiveHeight(0.035, 0.063)
    readonly property real startIndent: root.customIndent !== undefined && root.customIndent !== null
                                        ? root.customIndent : 10
    readonly property real effectiveEndIndent: root.endIndent !== undefined && root.endIndent !== null
                                               ? root.endIndent : root.startIndent

    implicitHeight: 1.5
    implicitWidth: 100

    Rectangle {
        x: root.startIndent
        width: Math.max(0, root.width - root.startIndent - root.effectiveEndIndent)
        height: root.effectiveThickness
        anchors.verticalCenter: parent.verticalCenter
        color: root.thickLight ? KitColors.or(Theme.textColor, "transparent")
                               : KitColors.or(root.color, KitColors.valid(Theme.inactiveTextColor)
                                        ? KitColors.alpha(Theme.inactiveTextColor, 0.3) : "transparent")
    }
}
