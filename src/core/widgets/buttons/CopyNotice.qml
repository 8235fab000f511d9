pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The green "copied" notice at the bottom of the window, shown for 600 ms.
Popup {
    id: root

    parent: T.Overlay.overlay
    x: ((parent ? parent.width : 0) - width) / 2
    y: (parent ? parent.height : 0) - height - Responsive.sizedHeight(Responsive.Low)
    padding: Responsive.allPadding(Responsive.Low)
    closePolicy: Popup.NoAutoClose
    background: Rectangle { color: "#008000"; radius: 4 }

    onOpened: closeTimer.restart()

    Timer {
        id: closeTimer
        interval: 600
        onTriggered: root.close()
    }

    contentItem: RowLayout {
        implicitHeight: Responsive.responsiveSize * (Responsive.isMobile ? 8 : 6)
        spacing: Responsive.responsiveWidth(1.6)
        BaseImage {
            Layout.preferredWidth: implicitWidth
            Layout.preferredHeight: implicitHeight
            path: { void IconKeys.revision; return IconKeys.named("copyIcon"); }
            heightFactor: 4
            color: "#ffffff"
        }
        BaseText {
            text: "copy_success_text"
            color: "#ffffff"
        }
    }
}
