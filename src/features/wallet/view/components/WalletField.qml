pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The outlined one-line field of the transfer forms. Its text follows the state (a scan or a picked entry shows
// at once) while the field itself, its focus and its cursor stay as they are.
TextField {
    id: root

    property string value
    property string hintKey
    property string accessibleName
    signal edited(string text)

    Layout.preferredWidth: Responsive.isMobile ? parent.width : Responsive.windowWidth * 0.28
    Layout.preferredHeight: 40
    text: root.value
    placeholderText: Translations.revision >= 0 && root.hintKey.length > 0 ? Translations.tr(root.hintKey) : ""
    placeholderTextColor: KitColors.or(Theme.inactiveTextColor, "grey")
    color: KitColors.or(Theme.textColor, "white")
    selectByMouse: true
    activeFocusOnTab: true
    Accessible.role: Accessible.EditableText
    Accessible.name: root.accessibleName.length > 0 ? root.accessibleName : root.placeholderText
    onTextEdited: root.edited(root.text)
    background: Rectangle {
        color: "transparent"
        radius: 5
        border.width: root.activeFocus ? 2 : 1
        border.color: root.activeFocus ? KitColors.or(Theme.textColor, "white") : KitColors.or(Theme.inactiveTextColor, "grey")
    }
}
