pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// The numeric input of the order form and the amount fields: digits with one point and at most `decimals`
// fraction digits, Up and Down to step the value (repeating while held), Tab to move on, Enter to submit.
ColumnLayout {
    id: root

    property string text: ""
    property string hintText: ""
    // What a screen reader says for the field: its label.
    property string accessibleName: ""
    // Fraction digits the input lets through; negative for no limit.
    property int decimals: -1
    // The message under the field; "" shows none.
    property string errorText: ""
    property bool readOnly: false
    property real widthFactor: 64
    property int textAlign: TextInput.AlignLeft
    readonly property alias input: input

    // The user changed the text.
    signal edited(string text)
    // Enter in the field.
    signal submitted()
    // A bound key's intent (FieldIntents): Up, Down or Tab without modifier keys.
    signal intentInvoked(int intent)

    spacing: Responsive.responsiveSize * 0.4

    FieldFormatting {
        id: formatting
        preset: FieldFormatting.Numeric
        decimals: root.decimals
    }

    TextField {
        id: input
        objectName: "orderField"
        Layout.fillWidth: true
        Layout.maximumWidth: Responsive.responsiveSize * root.widthFactor
        text: root.text
        readOnly: root.readOnly
        placeholderText: root.hintText
        Accessible.name: root.accessibleName !== "" ? root.accessibleName : root.hintText
        placeholderTextColor: KitColors.or(Theme.inactiveTextColor, "grey")
        horizontalAlignment: root.textAlign
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        color: KitColors.or(Theme.textColor, "white")
        font: TextStyles.font(Responsive.isMobile ? TextStyleTypes.MediumBody : TextStyleTypes.LargeLabel,
                              Responsive.windowWidth, Responsive.windowHeight)
        leftPadding: Responsive.responsiveSize * 2
        rightPadding: Responsive.responsiveSize * 2
        topPadding: Responsive.isMobile ? Responsive.windowHeight * 0.01 : Responsive.responsiveSize * 1.8
        bottomPadding: topPadding
        property string lastText: ""
        property int lastCursor: 0
        background: Rectangle {
            color: "transparent"
            border.width: 1
            border.color: root.errorText !== "" ? KitColors.or(Theme.errorColor, "red")
                        : input.activeFocus ? KitColors.or(Theme.highlightColor, "white")
                        : KitColors.or(Theme.inactiveColor, "white")
        }
        onTextEdited: {
            const formatted = formatting.format(input.lastText, input.lastCursor, input.lastCursor,
                                                input.text, input.cursorPosition, input.cursorPosition)
            if (formatted[0] !== input.text) {
                input.text = formatted[0]
                input.cursorPosition = Math.min(formatted[2], input.text.length)
            }
            input.lastText = input.text
            input.lastCursor = input.cursorPosition
            root.edited(input.text)
        }
        onTextChanged: {
            if (input.text !== input.lastText) {
                // A text from the owner: the cursor goes to its end.
                input.lastText = input.text
                input.cursorPosition = input.text.length
                input.lastCursor = input.cursorPosition
            }
        }
        // The bound keys act only without Shift, Control, Alt or Meta; held arrows repeat.
        Keys.onPressed: event => {
            const intent = FieldIntents.intentOf(event.key, event.modifiers)
            if (intent !== FieldIntents.NoIntent) {
                event.accepted = true
                root.intentInvoked(intent)
                // Where the owner moves the focus nowhere (e.g. the submit button is off), Tab goes on as usual.
                if (intent === FieldIntents.TabIntent && input.activeFocus) {
                    const next = input.nextItemInFocusChain(true)
                    if (next && next !== input)
                        next.forceActiveFocus(Qt.TabFocusReason)
                }
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                event.accepted = true
                root.submitted()
            }
        }
    }
    Text {
        objectName: "fieldError"
        visible: root.errorText !== ""
        Layout.fillWidth: true
        text: "⚠ " + root.errorText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: KitColors.or(Theme.errorTextColor, "red")
        font: TextStyles.font(TextStyleTypes.LargeLabel, Responsive.windowWidth, Responsive.windowHeight)
    }
}
