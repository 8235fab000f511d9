pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// An icon of the app's icon set (assets/static/icons/material/<icon>.svg) drawn in one colour: the given one,
// else the theme's text colour (white without one). It scales down to fit, never up, and never clips.
Item {
    id: root

    property string icon
    property var color: undefined
    property real size: 24
    property real padding: 0

    readonly property color effectiveColor: KitColors.or(root.color, KitColors.or(Theme.textColor, "#ffffff"))
    readonly property real fitScale: {
        const natural = root.size + 2 * root.padding;
        let s = 1;
        if (root.width > 0 && natural > root.width)
            s = Math.min(s, root.width / natural);
        if (root.height > 0 && natural > root.height)
            s = Math.min(s, root.height / natural);
        return s;
    }

    implicitWidth: root.size + 2 * root.padding
    implicitHeight: root.size + 2 * root.padding

    TintedImage {
        anchors.centerIn: parent
        width: root.size * root.fitScale
        height: root.size * root.fitScale
        source: root.icon !== "" ? "qrc:/assets/static/icons/material/" + root.icon + ".svg" : ""
        color: root.effectiveColor
    }
}
