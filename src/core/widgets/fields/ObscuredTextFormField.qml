pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Mirvex.Core
import Mirvex.Widgets

// The password field: text hidden until the eye button shows it. Its validator is always called when the
// message is not held back.
CustomTextFormField {
    id: root

    // Starts hidden; only the eye button changes it.
    property bool textVisible: false

    function changeVisibility() {
        root.textVisible = !root.textVisible
    }

    echoMode: root.textVisible ? TextInput.Normal : TextInput.Password
    skipValidation: undefined
    showValidation: true
    suffixIconWidget: ToolButton {
        objectName: "visibilityButton"
        implicitWidth: Responsive.responsiveSize * 5
        implicitHeight: Responsive.responsiveSize * 5
        background: null
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: root.textVisible ? "Hide password" : "Show password"
        Accessible.onPressAction: root.changeVisibility()
        contentItem: EyeIcon {
            objectName: "eyeIcon"
            crossed: !root.textVisible
            color: root.textColor
        }
        onClicked: root.changeVisibility()
        FocusMark {
            target: parent
            visible: parent.visualFocus
        }
    }
}
