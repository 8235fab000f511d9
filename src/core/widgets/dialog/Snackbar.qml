pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A short notice at the top of the window: slides in, stays 4 s, slides out. It takes no input, so the page
// under it stays usable, and it cannot be closed earlier.
Item {
    id: root

    property string text
    property string title
    property color bgColor: "#ffffff"
    property color textColor: "#de000000"
    property string icon: "info_outline"
    property var iconColor: undefined
    property int shownFor: 4000
    property int slideDuration: 1000
    // Slid in and standing.
    property bool shown: false

    signal finished()

    readonly property bool desktop: !Responsive.isMobile
    readonly property real restingY: (root.parent ? root.parent.height : 0) * (root.desktop ? 0.02 : 0.05)
    readonly property real maxWidth: (root.parent ? root.parent.width : 0) * (root.desktop ? 0.40 : 0.85)

    objectName: "snackbar"
    width: Math.min(root.maxWidth, box.implicitWidth)
    height: box.implicitHeight
    x: ((root.parent ? root.parent.width : 0) - root.width) / 2
    y: -root.height - 1

    Rectangle {
        id: box
        anchors.fill: parent
        color: root.bgColor
        border.width: 1
        border.color: root.textColor
        implicitWidth: row.implicitWidth + 2 * row.x
        implicitHeight: row.implicitHeight + 2 * row.y

        RowLayout {
            id: row
            x: Responsive.sizedWidth(Responsive.Med)
            y: Responsive.isMobile ? Responsive.sizedHeight(Responsive.Low) : Responsive.sizedHeight(Responsive.LowMed)
            width: box.width - 2 * row.x
            spacing: Responsive.sizedWidth(Responsive.Low)

            BaseIcon {
                objectName: "snackbarIcon"
                Layout.alignment: Qt.AlignVCenter
                icon: root.icon
                size: Responsive.responsiveSize * 4
                color: root.iconColor !== undefined ? root.iconColor : KitColors.or(Theme.highlightColor, "#0066b4")
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Text {
                    objectName: "snackbarTitle"
                    visible: root.title !== ""
                    Layout.fillWidth: true
                    text: root.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: TextStyles.font(TextStyleTypes.MediumBody, Responsive.windowWidth, Responsive.windowHeight)
                    color: root.textColor
                }
                TextEdit {
                    objectName: "snackbarText"
                    Layout.fillWidth: true
                    text: root.text
                    textFormat: TextEdit.PlainText
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    font: TextStyles.font(TextStyleTypes.LargeLabel, Responsive.windowWidth, Responsive.windowHeight)
                    color: root.textColor
                }
            }
        }
    }

    SequentialAnimation {
        running: true
        NumberAnimation {
            target: root
            property: "y"
            to: root.restingY
            duration: root.slideDuration
            easing.type: Easing.OutCirc
        }
        PropertyAction { target: root; property: "shown"; value: true }
        PauseAnimation { duration: root.shownFor }
        PropertyAction { target: root; property: "shown"; value: false }
        NumberAnimation {
            target: root
            property: "y"
            to: -root.height - 1
            duration: root.slideDuration
            easing.type: Easing.OutCirc
        }
        onFinished: root.finished()
    }
}
