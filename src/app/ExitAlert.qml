pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// The confirmation before the window closes, drawn in the app's dialog frame: only "Exit" lets it close.
Popup {
    id: root

    signal exitChosen

    modal: true
    focus: true
    x: 0
    y: 0
    width: T.Overlay.overlay ? T.Overlay.overlay.width : 0
    height: T.Overlay.overlay ? T.Overlay.overlay.height : 0
    padding: 0
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: null
    T.Overlay.modal: Rectangle {
        color: "#8c000000"
    }

    DialogFrame {
        id: frame
        objectName: "exitFrame"
        anchors.fill: parent
        showClose: false
        accessibleName: "Sure to Exit App?"

        // A tap beside the box closes like Cancel.
        TapHandler {
            onTapped: eventPoint => {
                const box = frame.alertBox.mapFromItem(frame, eventPoint.position);
                if (!frame.alertBox.contains(box))
                    root.close();
            }
        }

        titleData: [
            BaseText {
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                text: "Sure to Exit App?"
                translated: false
                textStyleType: TextStyleTypes.LargeTitle
            }
        ]
        contentData: [
            NotFittedText {
                Layout.fillWidth: true
                text: "Are you sure you want to exit the app?"
                translated: false
                textAlign: "center"
                maxLines: 4
                textStyleType: TextStyleTypes.SmallTitle
            }
        ]
        actionData: [
            DialogAction {
                objectName: "exitCancel"
                text: "Cancel"
                translated: false
                action: () => root.close()
            },
            DialogAction {
                objectName: "exitConfirm"
                text: "Exit"
                translated: false
                action: () => {
                    root.close();
                    root.exitChosen();
                }
            }
        ]
    }
}
