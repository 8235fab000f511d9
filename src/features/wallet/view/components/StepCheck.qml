import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The check mark of a step that is valid, a cross otherwise.
Text {
    id: root

    property bool valid: false

    text: root.valid ? "✓" : "✕"
    textFormat: Text.PlainText
    color: root.valid ? KitColors.or(Theme.buyColor, "green") : KitColors.or(Theme.sellColor, "red")
    font.pixelSize: 18
    font.bold: true
    Accessible.role: Accessible.StaticText
    Accessible.name: root.valid ? "valid" : "not valid"
}
