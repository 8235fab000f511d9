import QtQuick
import Mirvex.Widgets

Item {
    width: 300
    height: 300
    property alias path: image.path
    property alias heightFactor: image.heightFactor
    readonly property int kind: image.kind
    readonly property Item picture: image.picture

    BaseImage {
        id: image
        widthFactor: 10
    }
}
