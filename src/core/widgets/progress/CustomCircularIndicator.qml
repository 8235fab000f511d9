pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// A centred spinning arc of the given side, inside a small padding.
Item {
    id: root

    property real size: 24
    // The toolkit's default: the primary colour.
    property color color: KitColors.primary
    readonly property real pad: Responsive.isMobile ? 3.5 : 5
    readonly property real stroke: Responsive.isMobile ? 1.8 : 2.5

    implicitWidth: root.size
    implicitHeight: root.size

    Canvas {
        id: arc
        anchors.centerIn: root
        width: Math.max(0, root.size - 2 * root.pad)
        height: arc.width
        onPaint: {
            const ctx = arc.getContext("2d");
            ctx.reset();
            ctx.lineWidth = root.stroke;
            ctx.strokeStyle = root.color;
            ctx.lineCap = "round";
            const r = Math.max(0, arc.width / 2 - root.stroke);
            ctx.beginPath();
            ctx.arc(arc.width / 2, arc.height / 2, r, 0, Math.PI * 1.5);
            ctx.stroke();
        }
        onWidthChanged: arc.requestPaint()
        Connections {
            target: root
            function onColorChanged() { arc.requestPaint(); }
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.visible
        }
    }
}
