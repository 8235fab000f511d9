pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Home

// The home body: the page for the window's shape, and over it at most one overlay (invite, successful referrals,
// or the local PIN lock), the invite overlays first. While an overlay shows, the page under it takes no input at
// all: no pointer, no keys, no focus.
FocusScope {
    id: root

    required property DesktopHomeKeyboardListener keyboardScroll
    readonly property HomeViewModel home: HomeViewModel
    readonly property bool pinWanted: root.home.showLocalAuthDialog
    readonly property bool overlayShown: root.home.showInviteDialog || root.pinWanted

    InviteOverlayState {
        id: inviteState
    }

    Item {
        id: base
        objectName: "homeBase"
        anchors.fill: parent
        anchors.bottomMargin: Responsive.isMobile ? 0 : Responsive.sizedHeight(Responsive.Med)
        enabled: !root.overlayShown
        focus: !root.overlayShown

        DesktopHomeView {
            anchors.fill: parent
            visible: !Responsive.isMobile
            keyboardScroll: root.keyboardScroll
        }
        MobileHomeScreen {
            anchors.fill: parent
            visible: Responsive.isMobile
        }
    }

    Rectangle {
        objectName: "overlayScrim"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.16)
        opacity: root.overlayShown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            NumberAnimation {
                duration: 520
                easing.type: Easing.Linear
            }
        }
        // A tap on the scrim closes the invite overlays (the PIN lock stays).
        MouseArea {
            anchors.fill: parent
            enabled: root.overlayShown
            onClicked: {
                if (root.home.showInviteDialog)
                    root.home.closeSuccessfulReferral();
            }
        }
    }

    InviteFriendOverlay {
        anchors.fill: parent
        visible: root.home.showInviteDialog && !root.home.inviteDialogType
        enabled: visible
        focus: visible
        overlayState: inviteState
    }
    SuccessfulReferralOverlay {
        anchors.fill: parent
        visible: root.home.showInviteDialog && root.home.inviteDialogType
        enabled: visible
        focus: visible
        overlayState: inviteState
    }
    // The PIN lock lies above every dialog and menu of the window, and each showing starts afresh. A Repeater
    // builds it: under Qt 6.4 a Loader cannot build a component of this (bound) file.
    FocusScope {
        id: pinLayer
        objectName: "pinOverlay"
        readonly property bool wanted: root.pinWanted && !root.home.showInviteDialog
        // A screen reader is given the lock alone while it shows.
        readonly property bool modalLayer: true
        parent: root.Window.contentItem ? root.Window.contentItem : root
        anchors.fill: parent
        // Above the window's pop-up layer.
        z: 1000002
        visible: pinLayer.wanted
        focus: pinLayer.wanted

        Repeater {
            model: pinLayer.wanted ? 1 : 0
            delegate: DesktopLocalAuthDialog {
                objectName: "pinLock"
                anchors.fill: parent
                focus: true
                lockLayer: pinLayer
                callback: root.home.localAuthCallback
                showClose: root.home.outsideTapAllowed
                title: root.home.newDialogTitle
                onHideRequested: root.home.changeShowLocalAuthDialog(false)
            }
        }
    }
}
