pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtMultimedia
import Mirvex.Core
import Mirvex.Wallet

// The QR address scanner: the camera picture fills the page; the first code read fills the form that opened the
// page, which then closes. Without a camera the page says so and offers only its back button.
Rectangle {
    id: root

    property string target: ""

    objectName: "scanQrScreen"
    color: "black"
    Accessible.role: Accessible.Pane
    Accessible.name: "Scan QR code"

    ScanQrReader {
        id: reader
        target: root.target
        videoSink: output.videoSink
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        Button {
            id: backButton
            objectName: "backButton"
            Layout.margins: 8
            text: "‹"
            focus: true
            Accessible.name: Translations.revision >= 0 ? Translations.tr("BACK") : "Back"
            onClicked: reader.goBack()
            contentItem: Text {
                text: backButton.text
                color: "white"
                font.pixelSize: 28
                horizontalAlignment: Text.AlignHCenter
            }
            background: Rectangle {
                color: "black"
                border.width: backButton.activeFocus ? 2 : 0
                border.color: "white"
                radius: 4
            }
        }
        Text {
            objectName: "noCameraText"
            visible: !reader.hasCamera
            Layout.fillWidth: true
            Layout.margins: 16
            text: "No camera was found on this device."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: "white"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        VideoOutput {
            id: output
            visible: reader.hasCamera
            Layout.fillWidth: true
            Layout.fillHeight: true
            fillMode: VideoOutput.Stretch
        }
    }
    // The camera is only opened where there is one.
    Loader {
        active: reader.hasCamera
        sourceComponent: CaptureSession {
            camera: Camera {
                active: true
            }
            videoOutput: output
        }
    }
}
