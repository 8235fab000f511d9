pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window

Window {
    id: root
    minimumWidth: 600
    minimumHeight: 450
    width: 1280
    height: 720
    visible: true
    title: "Mirvex"
    color: "#1a1d24"

    Text {
        anchors.centerIn: parent
        text: root.title
        color: "#ffffff"
        font.pixelSize: 32
        textFormat: Text.PlainText
    }
}
