pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// Sort arrows: false highlights the upper arrow, true the lower one, none neither.
Column {
    id: root

    property var sortState: undefined

    readonly property real iconSize: Responsive.responsiveSize * (Responsive.isMobile ? 4.5 : 3)
    readonly property bool upActive: root.sortState === false
    readonly property bool downActive: root.sortState === true

    BaseIcon {
        icon: root.upActive ? "arrow_drop_up" : "keyboard_arrow_up"
        size: root.iconSize
        color: root.upActive ? Theme.textColor : Theme.inactiveTextColor
    }
    BaseIcon {
        icon: root.downActive ? "arrow_drop_down" : "keyboard_arrow_down"
        size: root.iconSize
        color: root.downActive ? Theme.textColor : Theme.inactiveTextColor
    }
}
