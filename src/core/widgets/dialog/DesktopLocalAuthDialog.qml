pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// The local PIN lock the home screen lays over its page on desktop. It never closes itself: it asks to be
// hidden (`hideRequested`) once the PIN matched or the close mark was pressed.
Item {
    id: root

    // Run once after a successful unlock (a function or a C++ unlock action); null for none.
    property var callback: null
    property bool showClose: true
    // Empty: the default question.
    property string title
    // The window layer the lock lies in: it keeps the keyboard there while it lives.
    property Item lockLayer: null
    readonly property LocalAuthLock lock: lock

    signal hideRequested()

    // No shortcut of what lies under the lock (a menu's Esc, the page's keys) acts while it shows.
    Keys.onShortcutOverride: event => event.accepted = true

    LocalAuthLock {
        id: lock
        callback: root.callback
        layer: root.lockLayer
        onHideRequested: root.hideRequested()
    }

    Rectangle {
        objectName: "lockBackdrop"
        anchors.fill: parent
        color: "#b3000000"
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }
    }

    DialogFrame {
        id: frame
        anchors.fill: parent
        showClose: root.showClose
        customCloseCallback: () => lock.close()

        titleData: [
            NotFittedText {
                objectName: "lockTitle"
                Layout.fillWidth: true
                text: root.title !== "" ? root.title : "Enter your 4-digit PIN to access the account:"
                translated: false
                textAlign: "center"
                fontWeight: Font.Bold
                maxLines: 7
            }
        ]
        contentData: [
            ColumnLayout {
                Layout.preferredWidth: frame.contentWidth
                spacing: Responsive.sizedHeight(Responsive.Low)
                CustomPinField {
                    id: pinField
                    objectName: "lockPinField"
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                    autofocus: true
                    forceErrorState: lock.errorText !== ""
                    text: lock.pin
                    onTextChanged: lock.pin = pinField.text
                    onCompleted: text => lock.complete(text)
                }
                OtpErrorRow {
                    objectName: "lockError"
                    Layout.fillWidth: true
                    visible: lock.errorText !== ""
                    message: lock.errorText
                }
                Item {
                    visible: lock.errorText === ""
                    Layout.preferredHeight: Responsive.sizedHeight(Responsive.Low)
                }
                Row {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 0
                    BaseText {
                        text: "Forgot your PIN? Try "
                        translated: false
                        textStyleType: TextStyleTypes.MediumBody
                    }
                    BaseText {
                        objectName: "forgotPinLink"
                        text: "logging out."
                        translated: false
                        color: Theme.highlightColor
                        textStyleType: TextStyleTypes.MediumBody
                        clickAction: () => lock.signOut()
                    }
                }
            }
        ]
    }
}
