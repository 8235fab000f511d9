pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtMultimedia
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Wallet

// The QR scanner itself: the way back and the camera picture; the first code read fills the form named by
// `target`. Without a camera it says so and offers only the way back. On its own page it closes the page; inside
// another view (`closesPage` false) it reports `closed` and that view goes back to its form.
Rectangle {
    id: root

    property string target: ""
    property bool closesPage: true
    readonly property Item backControl: backButton
    signal closed

    color: "black"
    Accessible.role: Accessible.Pane
    Accessible.name: "Scan QR code"

    function goBack() {
        if (root.closesPage)
            reader.goBack();
        else
            root.closed();
    }

    ScanQrReader {
        id: reader
        objectName: "scanQrReader"
        target: root.target
        closesPage: root.closesPage
        videoSink: output.videoSink
        onDone: {
            if (!root.closesPage)
                root.closed();
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        Button {
            id: backButton
            objectName: "backButton"
            Layout.margins: 8
            Layout.alignment: Qt.AlignLeft | Qt.AlignTop
            text: "‹"
            focus: true
            activeFocusOnTab: true
            Accessible.name: Translations.revision >= 0 ? Translations.tr("BACK") : "Back"
            onClicked: root.goBack()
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
            objectName: "scanQrOutput"
            visible: reader.hasCamera
            Layout.fillWidth: true
            Layout.fillHeight: true
            fillMode: VideoOutput.Stretch
        }
        // Without a picture the notice stays under the way back.
        Item {
            visible: !reader.hasCamera
            Layout.fillHeight: true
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
