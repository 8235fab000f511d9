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
        // A phone's size unit is smaller: the eye keeps about the desktop's size there, inside the same margin.
        implicitWidth: Responsive.responsiveSize * (Responsive.isMobile ? 8 : 5)
        implicitHeight: implicitWidth
        padding: implicitWidth / 4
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
