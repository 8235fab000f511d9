pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Mirvex.Core

// The instance started for a web-view window's title bar: only that bar, 40 pixels high.
Window {
    id: root

    property int windowId: 0
    property int extra: 0

    objectName: "webViewTitleBarWindow"
    flags: Qt.Window | Qt.FramelessWindowHint
    width: 1280
    height: 40
    color: Theme.scaffoldBackground

    WebViewTitleBar {
        anchors.fill: parent
        window: root
        title: root.title
    }
}
