pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Mirvex.Core

// The default title bar of a web-view window: its title, a drag area and the minimise, maximise and close buttons.
Rectangle {
    id: root

    required property Window window
    property string title: ""

    objectName: "webViewTitleBar"
    color: Theme.scaffoldBackground
    implicitHeight: 40

    Accessible.role: Accessible.TitleBar
    Accessible.name: root.title

    MouseArea {
        anchors.fill: parent
        onPressed: root.window.startSystemMove()
        onDoubleClicked: root.toggleMaximised()
    }

    Text {
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: buttons.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        elide: Text.ElideRight
        color: Theme.readTextColor
        textFormat: Text.PlainText
        font.pixelSize: 14
    }

    function toggleMaximised() {
        if (root.window.visibility === Window.Maximized)
            root.window.showNormal();
        else
            root.window.showMaximized();
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom

        Repeater {
            model: [
                { key: "minimise", glyph: "\u2013", label: qsTr("Minimise") },
                { key: "maximise", glyph: "\u25a1", label: qsTr("Maximise") },
                { key: "close", glyph: "\u2715", label: qsTr("Close") }
            ]
            delegate: Rectangle {
                id: button

                required property var modelData

                objectName: "titleBar_" + button.modelData.key
                width: 46
                height: parent.height
                color: hover.hovered ? (button.modelData.key === "close" ? "#e81123" : Qt.rgba(0.5, 0.5, 0.5, 0.25))
                                     : "transparent"
                border.width: button.activeFocus ? 2 : 0
                border.color: Theme.readTextColor
                activeFocusOnTab: true

                Accessible.role: Accessible.Button
                Accessible.name: button.modelData.label
                Accessible.onPressAction: button.activate()
                Keys.onReturnPressed: button.activate()
                Keys.onSpacePressed: button.activate()

                function activate() {
                    if (button.modelData.key === "minimise")
                        root.window.showMinimized();
                    else if (button.modelData.key === "maximise")
                        root.toggleMaximised();
                    else
                        root.window.close();
                }

                Text {
                    anchors.centerIn: parent
                    text: button.modelData.glyph
                    color: Theme.readTextColor
                    textFormat: Text.PlainText
                    font.pixelSize: 14
                }
                HoverHandler {
                    id: hover
                }
                // Takes the press, so that the drag area below does not start moving the window.
                MouseArea {
                    anchors.fill: parent
                    onClicked: button.activate()
                }
            }
        }
    }
}
