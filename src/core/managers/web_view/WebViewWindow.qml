pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Mirvex.Core

// A separate browser window without the system frame: the app's own title bar above the page.
Window {
    id: root

    property int titleBarHeight: 40
    property bool startMaximised: false
    readonly property var browser: browserLoader.item

    signal scriptFinished(var result)

    flags: Qt.Window | Qt.FramelessWindowHint
    color: Theme.scaffoldBackground

    // The address the page shows; blank until one is loaded.
    property string address: ""

    function load(address: string): void {
        root.address = address;
    }
    function runScript(script: string): void {
        if (root.browser)
            root.browser.runScript(script);
        else
            root.scriptFinished(undefined);
    }

    WebViewTitleBar {
        id: titleBar
        window: root
        title: root.title
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: root.titleBarHeight
    }

    Loader {
        id: browserLoader
        objectName: "webViewBrowser"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        Component.onCompleted: browserLoader.setSource(Qt.resolvedUrl("WebViewBrowser.qml"))
    }
    Binding {
        target: browserLoader.item
        property: "url"
        value: root.address
        when: browserLoader.item !== null && root.address !== ""
    }
    Connections {
        target: browserLoader.item
        ignoreUnknownSignals: true
        function onScriptFinished(result: var): void { root.scriptFinished(result); }
    }
}
