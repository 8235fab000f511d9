pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home

// The frame of every signed-in page and of the guest view: the app bar, the body with the home overlays, and on a
// mobile-shaped window the bottom bar. On other windows the arrow keys scroll the page shown.
FocusScope {
    id: root

    readonly property HomeViewModel home: HomeViewModel
    readonly property bool mobile: Responsive.isMobile
    readonly property bool overlayShown: root.home.showInviteDialog || root.home.showLocalAuthDialog

    HomeStreamHost {
        id: streamHost
    }
    DesktopHomeKeyboardListener {
        id: keyboardScroll
        objectName: "keyboardScroll"
    }

    function shownAgain() {
        streamHost.shownAgain();
    }

    Component.onCompleted: {
        root.home.initView();
        root.home.attachTabController(root.home.topTabIndex);
    }
    Component.onDestruction: {
        root.home.disposeView();
        root.home.detachTabController();
    }

    // Every arrow key event, press, repeat and release, scrolls the page; under an overlay the page takes no keys.
    function scrollKey(key: int): bool {
        if (root.mobile || root.overlayShown)
            return false;
        return keyboardScroll.handleKey(key, root.Window.activeFocusItem);
    }
    Keys.onPressed: event => event.accepted = root.scrollKey(event.key)
    Keys.onReleased: event => event.accepted = root.scrollKey(event.key)

    // The account's socket opens after the first frame.
    Timer {
        interval: 0
        running: true
        onTriggered: streamHost.start()
    }

    // Any tap outside the invite overlays closes them; the overlays take their own taps.
    TapHandler {
        onTapped: root.home.closeSuccessfulReferral()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        HomeAppBar {
            objectName: "homeAppBar"
            Layout.fillWidth: true
            visible: !root.mobile
            blocked: root.overlayShown
        }
        DefaultAppBar {
            objectName: "mobileAppBar"
            Layout.fillWidth: true
            visible: root.mobile
            barHeight: Responsive.responsiveHeight(5.5)
            blocked: root.overlayShown
            leftPadding: 0

            Item {
                Layout.fillWidth: true
            }
            BaseLogo {
                Layout.preferredHeight: Responsive.responsiveHeight(4)
                Layout.preferredWidth: Responsive.responsiveWidth(30)
                alwaysDark: true
            }
            ConnectionIndicator {
                Layout.preferredWidth: Responsive.responsiveSize * 10
                Layout.fillHeight: true
            }
            Item {
                Layout.fillWidth: true
            }
        }
        DialogStackChildren {
            id: body
            objectName: "homeBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: true
            keyboardScroll: keyboardScroll
        }
        HomeBottomNavBar {
            Layout.fillWidth: true
            visible: root.mobile
        }
    }
}
