pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// A label and its value in a thin frame; the value is the user's own data, never translated.
Rectangle {
    id: root

    property string label
    property string value

    color: "transparent"
    border.width: 1
    border.color: KitColors.or(Theme.textColor, "white")
    implicitWidth: line.implicitWidth + 2 * Responsive.responsiveSize * 2
    implicitHeight: line.implicitHeight + 2 * Responsive.responsiveSize

    Accessible.role: Accessible.StaticText
    Accessible.name: line.readText

    NotFittedText {
        id: line
        anchors.verticalCenter: parent.verticalCenter
        x: Responsive.responsiveSize * 2
        width: root.width - 2 * x
        text: (Translations.revision >= 0 ? Translations.tr(root.label) : root.label) + ": {0}"
        translated: false
        textAlign: "start"
        maxLines: 2
        textStyleType: TextStyleTypes.MediumBody
        replaceValues: [{ value: root.value, translate: false, color: KitColors.or(Theme.inactiveTextColor, "grey") }]
    }
}
