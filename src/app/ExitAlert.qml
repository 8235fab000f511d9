pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls

// The confirmation before the window closes: only "Exit" lets it close.
Popup {
    id: root

    signal exitChosen

    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    padding: 24
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        color: "#FFFFFF"
        radius: 8
        border.color: "#D0D0D0"
    }

    contentItem: Column {
        spacing: 16

        Text {
            text: "Sure to Exit App?"
            font.pixelSize: 20
            font.bold: true
            color: "#000000"
            textFormat: Text.PlainText
        }
        Text {
            text: "Are you sure you want to exit the app?"
            font.pixelSize: 15
            color: "#202020"
            textFormat: Text.PlainText
        }
        Row {
            anchors.right: parent.right
            spacing: 8

            Button {
                objectName: "exitCancel"
                text: "Cancel"
                flat: true
                onClicked: root.close()
            }
            Button {
                objectName: "exitConfirm"
                text: "Exit"
                flat: true
                onClicked: {
                    root.close();
                    root.exitChosen();
                }
            }
        }
    }
}
