pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A thin rounded frame around a column of lines.
Rectangle {
    id: root

    default property alias lines: column.data
    readonly property real pad: Responsive.responsiveSize * (Responsive.isMobile ? 1.5 : 2)

    implicitHeight: column.implicitHeight + 2 * root.pad
    color: "transparent"
    radius: 8
    border.width: 1
    border.color: KitColors.or(Theme.inactiveTextColor, "#6b7280")

    ColumnLayout {
        id: column
        x: root.pad
        y: root.pad
        width: root.width - 2 * root.pad
        spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
    }
}
