pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core

// Stands in for a screen whose module is not part of the app yet.
Item {
    id: root
    property string screenName
    property string type
    property var code

    Text {
        anchors.centerIn: parent
        text: root.screenName
        color: Theme.readTextColor
        textFormat: Text.PlainText
    }
}
