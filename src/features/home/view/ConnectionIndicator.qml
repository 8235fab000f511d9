pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home

// The home bars' connection dot: its colour is the socket's state; a press opens the connection check.
Item {
    id: root

    objectName: "connectionIndicator"
    implicitWidth: Responsive.responsiveSize * 4
    implicitHeight: Responsive.responsiveSize * 4
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: checker.message
    Accessible.description: checker.linkText

    StreamConnectionChecker {
        id: checker
        // The reconnect step: the view tree starts again, and the new home screen opens a new socket.
        onRestartRequested: Restarter.restartApp(root)
    }

    Accessible.onPressAction: checker.press()
    Keys.onSpacePressed: checker.press()
    Keys.onReturnPressed: checker.press()
    Keys.onEnterPressed: checker.press()

    Rectangle {
        objectName: "connectionDot"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height) * 0.45
        height: width
        radius: width / 2
        color: area.containsMouse ? Qt.rgba(checker.color.r, checker.color.g, checker.color.b, 0.7) : checker.color
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: checker.press()
    }
    // The tip stays while the pointer is on the dot or on the tip itself (so its link can be reached), and while the
    // dot has the keyboard's focus.
    readonly property bool tipWanted: (area.containsMouse || tip.pointerInside || root.activeFocus)
                                      && checker.message !== ""
    onTipWantedChanged: {
        if (root.tipWanted) {
            tipClose.stop();
            tip.open();
        } else {
            tipClose.restart();
        }
    }
    Timer {
        id: tipClose
        interval: 300
        onTriggered: tip.close()
    }
    Popup {
        id: tip
        objectName: "connectionTip"
        // Set from inside: ids under the deferred content item would make it build at once.
        property bool pointerInside: false
        x: root.width - tip.width
        y: root.height
        margins: 4
        closePolicy: Popup.CloseOnEscape
        padding: Responsive.responsiveSize * 1.2
        background: Rectangle {
            color: checker.color
            radius: 6
        }
        contentItem: Column {
            spacing: Responsive.responsiveSize * 0.6
            HoverHandler {
                onHoveredChanged: tip.pointerInside = hovered
            }
            Row {
                spacing: Responsive.responsiveSize * 0.8
                BaseImage {
                    anchors.verticalCenter: parent.verticalCenter
                    path: checker.icon
                    color: "#FFFFFF"
                    heightFactor: 2.4
                }
                NotFittedText {
                    objectName: "connectionTipMessage"
                    anchors.verticalCenter: parent.verticalCenter
                    text: checker.message
                    translated: false
                    color: "#FFFFFF"
                    textStyleType: TextStyleTypes.SmallBody
                    maxLines: 4
                }
            }
            NotFittedText {
                objectName: "connectionTipLink"
                visible: checker.linkText !== ""
                text: checker.linkText
                translated: false
                underline: true
                color: "#FFFFFF"
                textStyleType: TextStyleTypes.SmallBody
                PressArea {
                    name: checker.linkText
                    markColor: "#FFFFFF"
                    onActivated: checker.press()
                }
            }
        }
    }
    // Both home bars are black in every theme.
    FocusMark {
        target: root
        border.color: "#FFFFFF"
    }
}
