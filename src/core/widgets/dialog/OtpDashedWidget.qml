pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// The six-digit code input of a purpose, bound to the code of the view model that owns it. Six digits submit at
// once (not for enableOtp and apiKey); while that runs a spinner stands in place of the boxes.
Item {
    id: root

    property int purpose: -1
    // False while another dialog lies over the input's own.
    property bool topmost: true
    // What a screen reader calls the boxes.
    property string accessibleName: Translations.revision >= 0 ? Translations.tr("otp_form_otp_title") : ""
    readonly property OtpCodeInput codeInput: input
    readonly property real boxSize: Math.min(Responsive.responsiveSize * (Responsive.isMobile ? 9 : 7),
                                             root.width / 7.5)

    implicitWidth: boxes.implicitWidth
    implicitHeight: root.boxSize

    function focusField() {
        field.forceActiveFocus();
    }

    OtpCodeInput {
        id: input
        purpose: root.purpose
        offersClipboard: root.topmost
    }

    LoadingIndicator {
        objectName: "loading"
        anchors.centerIn: parent
        visible: input.loading
        sizeFactor: 12
    }

    TextInput {
        id: field
        objectName: "codeField"
        // Takes the keys (a Tab stop of its own) over the boxes, which draw the digits and mark the focus; drawn
        // clear rather than hidden, so that a screen reader finds it.
        anchors.fill: boxes
        color: "transparent"
        selectionColor: "transparent"
        selectedTextColor: "transparent"
        cursorDelegate: Item {}
        enabled: !input.loading
        activeFocusOnTab: field.enabled
        Accessible.role: Accessible.EditableText
        Accessible.name: root.accessibleName
        text: input.code
        maximumLength: 6
        inputMethodHints: Qt.ImhDigitsOnly
        validator: RegularExpressionValidator { regularExpression: /[0-9]{0,6}/ }
        onTextEdited: input.edit(field.text)
        Keys.onReturnPressed: input.submit()
        Keys.onEnterPressed: input.submit()
        Component.onCompleted: field.forceActiveFocus()
    }

    Row {
        id: boxes
        objectName: "boxes"
        anchors.centerIn: parent
        visible: !input.loading
        spacing: root.boxSize * 0.15

        Repeater {
            model: 6
            delegate: Row {
                id: slot
                required property int index
                spacing: boxes.spacing

                Rectangle {
                    objectName: "digitBox" + slot.index
                    width: root.boxSize
                    height: root.boxSize
                    radius: 4
                    color: KitColors.or(Theme.fieldsColor, "#2a3347")
                    border.width: field.activeFocus && slot.index === Math.min(field.text.length, 5) ? 2 : 1
                    border.color: input.hasError ? Theme.errorColor
                                  : field.activeFocus && slot.index === Math.min(field.text.length, 5)
                                    ? KitColors.or(Theme.highlightColor, "#0066b4")
                                    : KitColors.or(Theme.inactiveTextColor, "#80ffffff")
                    Text {
                        anchors.centerIn: parent
                        text: field.text.charAt(slot.index)
                        textFormat: Text.PlainText
                        color: input.hasError ? Theme.errorTextColor : KitColors.or(Theme.textColor, "#ffffff")
                        font.pixelSize: root.boxSize * 0.5
                        font.bold: true
                    }
                }
                // The short dash between the third and the fourth digit.
                Rectangle {
                    visible: slot.index === 2
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.boxSize * 0.3
                    height: 2
                    color: KitColors.or(Theme.textColor, "#ffffff")
                }
            }
        }
    }

    MouseArea {
        anchors.fill: boxes
        onClicked: field.forceActiveFocus()
    }
}
