pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The app's text field. Its validation message is held back while the user types or taps into it and released
// when the enclosing CustomForm saves; the message shows as "⚠ " and the text.
BaseTextFormFieldWrapper {
    id: root

    property alias text: input.text
    property alias input: input
    // function(text) -> message, or null/undefined when valid.
    property var validator: undefined
    property string hintText: ""
    property bool translateHint: true
    // Always a translation key.
    property string labelText: ""
    // What a screen reader says for a field without a label or hint.
    property string accessibleName: ""
    // Views at the start and end of the input; the field takes them over.
    property Item prefixWidget: null
    property Item suffixIconWidget: null
    property color fillColor: "transparent"
    property color hoverColor: "transparent"
    property color textColor: KitColors.or(Theme.textColor, "white")
    property color inactiveTextColor: KitColors.or(Theme.inactiveTextColor, "grey")
    // The shared field decoration: the theme's state borders with corners of 5.
    readonly property fieldDeco decoration: {
        void Theme.textColor;
        void Responsive.windowWidth;
        return InputDeco.loginDeco({ styleType: root.styleType });
    }
    property color borderColor: KitColors.or(root.decoration.enabledBorder.color, root.inactiveTextColor)
    property color focusedBorderColor: KitColors.or(root.decoration.focusedBorder.color, root.textColor)
    property real contentPadding: Responsive.sizedWidth(Responsive.Low)
    property int styleType: TextStyleTypes.LargeBody
    property real fontPixelSize: TextStyles.fontSize(root.styleType, Responsive.windowWidth, Responsive.windowHeight)
    property string initialValue: ""
    property bool readOnly: false
    property bool autofocus: false
    property int echoMode: TextInput.Normal
    property int horizontalTextAlignment: TextInput.AlignLeft
    property var skipValidation: undefined
    property bool showValidation: true
    // Input formatters by name (see FieldFormatting) and the numeric preset's decimals.
    property alias formatterPreset: formatting.preset
    property alias formatterDecimals: formatting.decimals
    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }

    readonly property alias validation: validation
    readonly property string validationMessage: validation.errorMessage

    // Every edit, before the message is held back.
    signal changed(string text)
    signal submitted(string text)
    // Every tap, after the message is held back.
    signal tapped()

    function _place(item: Item, atEnd: bool): void {
        if (!item)
            return
        item.parent = input
        item.anchors.verticalCenter = input.verticalCenter
        if (atEnd)
            item.anchors.right = input.right
        else
            item.anchors.left = input.left
    }
    onPrefixWidgetChanged: root._place(root.prefixWidget, false)
    onSuffixIconWidgetChanged: root._place(root.suffixIconWidget, true)
    Component.onCompleted: {
        root._place(root.prefixWidget, false)
        root._place(root.suffixIconWidget, true)
    }

    // Text typed elsewhere (a menu's rows) goes in at the cursor, as if typed here, and the focus follows it.
    function type(text: string): void {
        input.forceActiveFocus();
        input.remove(input.selectionStart, input.selectionEnd);
        input.insert(input.cursorPosition, text);
        root._applyEdit();
    }

    function _applyEdit() {
        const formatted = formatting.format(input._lastText, input._lastCursor, input._lastCursor,
                                            input.text, input.cursorPosition, input.cursorPosition)
        if (formatted[0] !== input.text) {
            input.text = formatted[0]
            input.cursorPosition = Math.min(formatted[2], input.text.length)
        }
        input._lastText = input.text
        input._lastCursor = input.cursorPosition
        root.changed(input.text)
        validation.edited(input.text)
    }

    FieldFormatting {
        id: formatting
    }
    FieldValidation {
        id: validation
        field: root
        text: input.text
        validator: root.validator === undefined ? null : root.validator
        skipValidation: root.skipValidation
        showValidation: root.showValidation
    }

    Text {
        visible: root.labelText !== ""
        text: root.translate(root.labelText)
        textFormat: Text.PlainText
        color: root.inactiveTextColor
        font.pixelSize: root.fontPixelSize * 0.8
        Layout.fillWidth: true
    }
    TextField {
        id: input

        property string _lastText: ""
        property int _lastCursor: 0

        Layout.fillWidth: true
        text: root.initialValue
        placeholderText: root.translateHint && root.hintText !== "" ? root.translate(root.hintText) : root.hintText
        placeholderTextColor: root.inactiveTextColor
        color: root.textColor
        cursorDelegate: Rectangle {
            width: 1
            color: root.textColor
            visible: input.activeFocus
        }
        selectByMouse: true
        // Kept apart too: Qt reads no name from the node of a hidden-text field, and its reader node reads this.
        readonly property string readerName: root.accessibleName !== "" ? root.accessibleName
                                             : root.labelText !== "" ? root.translate(root.labelText)
                                             : input.placeholderText
        Accessible.name: readerName
        Accessible.description: validation.hasError ? validation.errorMessage : ""
        Accessible.passwordEdit: input.echoMode !== TextInput.Normal
        readOnly: root.readOnly
        enabled: root.enabled
        focus: root.autofocus
        echoMode: root.echoMode
        horizontalAlignment: root.horizontalTextAlignment
        font.pixelSize: root.fontPixelSize
        font.family: TextStyles.family(root.styleType)
        // In a right-to-left layout the icons' anchors are mirrored, and so is the room kept for them.
        readonly property real _startRoom: root.prefixWidget && root.prefixWidget.visible ? root.prefixWidget.width : 0
        readonly property real _endRoom: root.suffixIconWidget && root.suffixIconWidget.visible
                                         ? root.suffixIconWidget.width : 0
        leftPadding: root.contentPadding + (input.LayoutMirroring.enabled ? input._endRoom : input._startRoom)
        rightPadding: root.contentPadding + (input.LayoutMirroring.enabled ? input._startRoom : input._endRoom)
        topPadding: Responsive.sizedHeight(Responsive.ExtremeLow) * 1.5
        bottomPadding: Responsive.sizedHeight(Responsive.ExtremeLow) * 1.5
        background: Rectangle {
            radius: root.decoration.enabledBorder.radius
            color: input.hovered && root.enabled ? root.hoverColor : root.fillColor
            border.width: input.activeFocus ? root.decoration.focusedBorder.width : 1
            border.color: validation.hasError ? root.errorColor
                          : input.activeFocus ? root.focusedBorderColor : root.borderColor
        }
        Component.onCompleted: {
            input._lastText = input.text
            input._lastCursor = input.cursorPosition
        }
        onTextEdited: root._applyEdit()
        onPressed: {
            validation.tapped()
            root.tapped()
        }
        onAccepted: root.submitted(input.text)
    }
    Text {
        // The decoration's error line: up to three lines of the held-back-aware message.
        objectName: "fieldError"
        visible: validation.hasError
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
        text: validation.errorMessage
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        color: root.errorColor
        font: TextStyles.font(TextStyleTypes.MediumLabel, Responsive.windowWidth, Responsive.windowHeight)
        Layout.fillWidth: true
        Layout.leftMargin: root.contentPadding
        Layout.topMargin: 2
    }
}
