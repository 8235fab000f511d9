pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// A round icon button. Without `pressedAction` it is drawn disabled and ignores clicks.
Item {
    id: root

    property var pressedAction: null
    property string icon
    property var iconColor: undefined
    property var highlightColor: undefined
    property var hoverColor: undefined
    property real padding: 1.5
    property real margin: 0
    property var sizeFactor: undefined
    property var backgroundColor: undefined
    // What a screen reader says; the icon's key when none is given.
    property string accessibleName

    readonly property bool active: typeof root.pressedAction === "function"
    // The button holds the keyboard's focus.
    readonly property bool focused: area.activeFocus
    readonly property real iconSize: root.sizeFactor !== undefined && root.sizeFactor !== null
                                     ? Responsive.responsiveSize * root.sizeFactor
                                     : Responsive.responsiveWidth(6.5, 5.5)

    implicitWidth: root.iconSize + 2 * (root.padding + root.margin)
    implicitHeight: root.iconSize + 2 * (root.padding + root.margin)

    Rectangle {
        id: surface
        anchors.fill: parent
        anchors.margins: root.margin
        radius: width / 2
        color: area.pressed && root.active ? KitColors.or(root.highlightColor, KitColors.alpha(KitColors.primaryLight, 0.4))
             : area.containsMouse && root.active ? KitColors.alpha(KitColors.or(root.hoverColor, KitColors.primary), 0.2)
             : KitColors.or(root.backgroundColor, "transparent")
        Behavior on color { ColorAnimation { duration: 200 } }
        clip: true

        BaseIcon {
            anchors.centerIn: parent
            icon: root.icon
            size: root.iconSize
            color: root.iconColor
            opacity: root.active ? 1 : 0.38
        }
    }
    PressArea {
        id: area
        hoverEnabled: true
        enabled: root.active
        name: root.accessibleName !== "" ? root.accessibleName : root.icon
        markRadius: width / 2
        onActivated: KitActions.run(root.pressedAction)
    }
}
