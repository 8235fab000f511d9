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

    // Built at once so the router's pages exist behind the splash.
    PageStack {
        id: pages
        anchors.fill: parent
        visible: startup.display === StartupSequence.Navigator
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
        pages.rebuild();
    }

    Component.onCompleted: startup.start()
}
