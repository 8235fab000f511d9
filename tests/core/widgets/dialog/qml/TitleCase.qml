import QtQuick

Text {
    objectName: "customTitle"
    text: "A title of its own"
    color: "white"
    font.pixelSize: 24
}
