pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Dialogs

// One dialog route over the window: the dimmed barrier and the dialog kind loaded on top of it.
DialogRoute {
    id: root

    anchors.fill: parent
    focus: true
    // The window's page: the first item of the window, below every dialog.
    readonly property Item page: root.parent && root.parent.children.length > 0 && root.parent.children[0] !== root
                                 ? root.parent.children[0] : null

    Keys.onEscapePressed: event => {
        event.accepted = true;
        // The back action is inert while a confirm action runs, this dialog's own above all.
        if (root.backDismissible && DialogViewModel.isCompleted && !root.confirming)
            root.dismiss();
    }

    // The page under the dialog, blurred; a renderer without shaders keeps the dimmed barrier alone.
    BackdropBlur {
        objectName: "backdropBlur"
        anchors.fill: parent
        visible: GraphicsInfo.api !== GraphicsInfo.Software && root.page !== null
        page: root.page
    }

    Rectangle {
        objectName: "barrier"
        anchors.fill: parent
        color: "#8c000000"
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onClicked: root.barrierTapped()
            onWheel: wheel => wheel.accepted = true
        }
    }

    Loader {
        id: kind
        objectName: "kind"
        anchors.fill: parent
        focus: true
        // A kind that cannot be built must not leave the window blocked.
        onStatusChanged: {
            if (kind.status === Loader.Error)
                root.dismiss();
        }
        Component.onCompleted: {
            const properties = Object.assign({}, root.kindProperties);
            properties.route = root;
            kind.setSource(root.kindUrl, properties);
        }
    }
}
