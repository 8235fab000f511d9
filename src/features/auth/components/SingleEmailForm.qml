pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Widgets
import Mirvex.Auth

// A form with one e-mail field. Submitting the field presses the main button when `canSubmit` allows it,
// else only moves the focus to it.
CustomForm {
    id: root

    // The frame whose main button a submit presses.
    property FormBox formBox: null
    property var canSubmit: null
    property alias email: emailField.text
    readonly property alias emailField: emailField
    property alias initialEmail: emailField.initialValue

    signal emailEdited(string text)

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.fill: parent

        CustomTextFormField {
            id: emailField
            objectName: "emailField"
            Layout.fillWidth: true
            validator: text => AuthValidators.email(text)
            hintText: "form_fields_email_placeholder"
            labelText: "form_fields_email_label"
            input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            onChanged: text => root.emailEdited(text)
            onSubmitted: {
                const allowed = typeof root.canSubmit === "function" ? root.canSubmit() : true;
                if (root.formBox)
                    root.formBox.actionButton.forceActiveFocus();
                if (allowed && root.formBox)
                    root.formBox.pressActionButton();
            }
        }
    }
}
