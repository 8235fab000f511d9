pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Splash
import Mirvex.App

// The root view: runs the start-up sequence and shows the splash until it has ended, the no-connection screen
// while there is no connection, and the page stack otherwise.
Item {
    id: root
    objectName: "initialApp"

    readonly property string appName: AppInit.appName

    // Arabic and Persian read from the right: every layout below mirrors.
    LayoutMirroring.enabled: Translations.isRightToLeft
    LayoutMirroring.childrenInherit: true
    readonly property alias sequence: startup

    StartupSequence {
        id: startup
    }

    // The scaffold background of the current theme.
    Rectangle {
        anchors.fill: parent
        color: Theme.scaffoldBackground
    }

    // One turn of the event loop after the window's first frame (the splash): the sequence starts and the page
    // stack is built. Otherwise the kit request's TLS set-up, the connectivity plug-in and the router's first page
    // would stand before that frame, or run inside its swap.
    property bool framed: false
    function afterFirstFrame() {
        if (root.framed)
            return;
        startup.start();
        root.framed = true;
    }
    Timer {
        id: afterFrame
        interval: 0
        onTriggered: root.afterFirstFrame()
    }
    // Let go of the window once framed: a handler merely disabled stays connected, and the signal, sent on the
    // render thread, would then wake this thread for every frame the app ever draws.
    Connections {
        objectName: "firstFrameWatch"
        target: root.framed ? null : root.Window.window
        function onFrameSwapped() {
            afterFrame.start();
        }
    }
    Loader {
        id: pages
        anchors.fill: parent
        focus: true
        active: root.framed
        visible: startup.display === StartupSequence.Navigator
        source: "PageStack.qml"
    }

    LoadingSplash {
        objectName: "loadingSplash"
        anchors.fill: parent
        visible: startup.display === StartupSequence.Splash
    }

    Loader {
        objectName: "noConnection"
        anchors.fill: parent
        active: startup.display === StartupSequence.NoConnection
        source: "qrc:/qt/qml/Mirvex/Splash/view/NoConnectionScreen.qml"
    }

    // A change between desktop and narrow window shapes builds the app below anew on the default screen; the page
    // stack does both once it is built. Not named as a type here: its controls would load before the first frame.
    readonly property bool desktopShape: Responsive.isDesktop
    onDesktopShapeChanged: {
        if (!pages.item)
            AppNavigation.resetToDefaultScreen();
    }
}
