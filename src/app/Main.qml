pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.App

// The main window (Window comes with QtQuick: the QtQuick.Window import would load a plugin of its own before the
// first frame): hidden until the start attempt has ended, then the root view (shown maximised) or the
// failure screen. Closing asks first. The attempt starts before the window is made and may end first.
Window {
    id: root

    property bool exitConfirmed: false
    // The host's title for the window until the app names it.
    property string hostTitle: ""

    minimumWidth: 600
    minimumHeight: 450
    width: 1280
    height: 720
    visible: false
    title: AppInit.windowTitle !== "" ? AppInit.windowTitle : root.hostTitle
    color: Theme.scaffoldBackground

    // One binding for both sides: the window's geometry is whole when either side notifies, so a resize in both
    // directions (maximizing, a corner drag) lays the app out once, and no shape of the new width with the old
    // height ever shows.
    Binding {
        target: Responsive
        property: "windowSize"
        value: Qt.size(root.width, root.height)
    }

    function reveal() {
        // A title-bar instance shows only the web-view window's bar, in a window of its own.
        if (AppInit.state === AppInit.TitleBar)
            return;
        if (AppInit.state === AppInit.Mounted)
            root.showMaximized();
        else
            root.show();
    }
    Connections {
        target: AppInit
        function onAttemptEnded() {
            root.reveal();
        }
    }
    Component.onCompleted: {
        if (AppInit.state !== AppInit.Starting)
            root.reveal();
    }

    onClosing: close => {
        if (root.exitConfirmed || AppInit.state !== AppInit.Mounted)
            return;
        close.accepted = false;
        exitAlert.active = true;
        exitAlert.item.open();
    }

    // The keys reach the app from its start, without a click first.
    Loader {
        objectName: "appContent"
        anchors.fill: parent
        focus: true
        source: AppInit.state === AppInit.Mounted ? "RootView.qml"
                                                  : (AppInit.state === AppInit.Failed ? "FailedInitApp.qml" : "")
    }

    // Built on the first close request, and loaded by its file name: named as a type here, it would bring its
    // controls, layouts and the dialog frame into the window's own loading, before the first frame.
    Loader {
        id: exitAlert
        active: false
        source: "ExitAlert.qml"
    }
    Connections {
        target: exitAlert.item
        function onExitChosen() {
            root.exitConfirmed = true;
            root.close();
        }
    }
}
