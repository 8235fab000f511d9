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

    // Run once after a successful unlock; null for none.
    property var callback: null
    property bool showClose: true
    // Empty: the default question.
    property string title
    readonly property LocalAuthLock lock: lock

    signal hideRequested()

    LocalAuthLock {
        id: lock
        callback: root.callback
        onHideRequested: root.hideRequested()
    }

    Rectangle {
        objectName: "lockBackdrop"
        anchors.fill: parent
        color: "#b3000000"
        MouseArea {
            anchors.fill: parent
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
