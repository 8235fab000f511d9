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

    StreamConnectionChecker {
        id: checker
    }

    Keys.onReturnPressed: checker.press()
    Keys.onEnterPressed: checker.press()

    Rectangle {
        objectName: "connectionDot"
        anchors.centerIn: parent
        width: Math.min(root.width, root.height) * 0.45
        height: width
        radius: width / 2
        color: checker.color
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: checker.press()
    }
    ToolTip {
        visible: area.containsMouse && checker.message !== ""
        text: checker.message
    }
    // Both home bars are black in every theme.
    FocusMark {
        target: root
        border.color: "#FFFFFF"
    }
}
