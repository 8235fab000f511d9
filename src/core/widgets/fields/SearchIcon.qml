import QtQuick

// A magnifying glass.
Canvas {
    id: root

    property color color: "#FFFFFF"

    onColorChanged: root.requestPaint()
    onPaint: {
        const ctx = root.getContext("2d")
        const w = root.width
        const h = root.height
        ctx.reset()
        ctx.strokeStyle = root.color
        ctx.lineWidth = Math.max(1, w / 10)
        ctx.beginPath()
        ctx.arc(w * 0.42, h * 0.42, w * 0.3, 0, Math.PI * 2)
        ctx.stroke()
        ctx.beginPath()
        ctx.moveTo(w * 0.64, h * 0.64)
        ctx.lineTo(w * 0.92, h * 0.92)
        ctx.stroke()
    }
}
