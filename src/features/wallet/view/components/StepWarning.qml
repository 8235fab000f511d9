import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The orange warning under a step.
Text {
    id: root

    property string key

    Layout.fillWidth: true
    text: "⚠ " + (Translations.revision >= 0 ? Translations.tr(root.key) : root.key)
    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
    maximumLineCount: 5
    color: KitColors.or(Theme.pendingCautionColor, "orange")
    Accessible.role: Accessible.StaticText
    Accessible.name: root.text
}
