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

    // Built right after the first frame (the splash), which would otherwise wait for the router's first page; at
    // the latest when the pages are to be shown.
    property bool framed: false
    Connections {
        target: root.Window.window
        enabled: !root.framed
        function onFrameSwapped() {
            root.framed = true;
        }
    }
    Loader {
        id: pages
        anchors.fill: parent
        active: root.framed || startup.display === StartupSequence.Navigator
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

    // A change between desktop and narrow window shapes builds the app below anew on the default screen.
    readonly property bool desktopShape: Responsive.isDesktop
    onDesktopShapeChanged: {
        AppNavigation.resetToDefaultScreen();
        if (pages.item)
            (pages.item as PageStack).rebuild();
    }

    Component.onCompleted: startup.start()
}
