import QtQuick

// The open eye, or the crossed eye when `crossed`.
Canvas {
    id: root

    property bool crossed: false
    property color color: "#FFFFFF"

    onCrossedChanged: root.requestPaint()
    onColorChanged: root.requestPaint()
    onPaint: {
        const ctx = root.getContext("2d")
        const w = root.width
        const h = root.height
        ctx.reset()
        ctx.strokeStyle = root.color
        ctx.fillStyle = root.color
        ctx.lineWidth = Math.max(1, w / 14)
        ctx.beginPath()
        ctx.moveTo(w * 0.05, h * 0.5)
        ctx.quadraticCurveTo(w * 0.5, h * 0.05, w * 0.95, h * 0.5)
        ctx.quadraticCurveTo(w * 0.5, h * 0.95, w * 0.05, h * 0.5)
        ctx.stroke()
        ctx.beginPath()
        ctx.arc(w * 0.5, h * 0.5, w * 0.14, 0, Math.PI * 2)
        ctx.fill()
        if (root.crossed) {
            ctx.beginPath()
            ctx.moveTo(w * 0.15, h * 0.9)
            ctx.lineTo(w * 0.85, h * 0.1)
            ctx.stroke()
        }
    }
}
