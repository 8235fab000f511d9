pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The asset search field and its close button. Closing clears the field first, then runs `onClose`.
RowLayout {
    id: root

    // What the close button does after clearing the field. (`onClose` is the older name of the same.)
    property var closeAction: null
    property var onClose: null
    readonly property alias text: field.text
    readonly property alias field: field
    signal textEdited(string text)

    function clear(): void {
        field.text = ""
        root.textEdited("")
    }
    function close(): void {
        root.clear()
        KitActions.run(root.closeAction !== null ? root.closeAction : root.onClose)
    }
    // Into the input itself: the field's frame around it takes no keys.
    function focusField(): void {
        field.input.forceActiveFocus()
    }

    spacing: Responsive.responsiveWidth(1)

    SearchBox {
        id: field
        objectName: "walletSearchField"
        Layout.fillWidth: true
        Layout.maximumHeight: Responsive.heightUnit * 40
        hintText: "search_txt"
        styleType: TextStyleTypes.SmallBody
        accessibleName: Translations.revision >= 0 ? Translations.tr("search_txt") : ""
        onChanged: value => root.textEdited(value)
    }
    BaseTextButton {
        objectName: "walletSearchClose"
        text: "CLOSE_TEXT"
        underline: true
        textStyleType: TextStyleTypes.MediumLabel
        color: Theme.inactiveTextColor
        pressedAction: () => root.close()
    }
}
