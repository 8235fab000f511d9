pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// "copy_text" button: copies `copyContent` (else `code`), turns green with "copied_text" for 1 s.
Item {
    id: root

    property string code
    property var fillColor: undefined
    property var textStyle: null
    property bool showSnackbar: true
    property var copyContent: undefined
    property bool copied: false

    implicitWidth: frame.implicitWidth
    implicitHeight: frame.implicitHeight + 2 * root.outerPadding
    readonly property real outerPadding: Responsive.responsiveSize * (Responsive.isMobile ? 1.2 : 0.2)
    readonly property real innerPadding: Responsive.isMobile ? 1.6 : 3.3

    // Shows the notice when asked, then puts the text on the clipboard.
    function copyAction(text: string, showSnackbar: bool): void {
        if (showSnackbar)
            notice.open();
        ClipboardHelper.setText(text);
    }

    function tap() {
        root.copied = true;
        copiedTimer.restart();
        root.copyAction(root.copyContent !== undefined && root.copyContent !== null ? root.copyContent : root.code,
                        root.showSnackbar);
    }

    Timer {
        id: copiedTimer
        interval: 1000
        onTriggered: root.copied = false
    }
    CopyNotice { id: notice }

    Rectangle {
        id: frame
        y: root.outerPadding
        width: root.width
        implicitWidth: label.implicitWidth + 2 * root.innerPadding
        implicitHeight: label.implicitHeight + 2 * root.innerPadding
        height: implicitHeight
        radius: 4
        color: area.containsMouse && !root.copied ? KitColors.or(Theme.baseBackgroundColor, frame.baseColor) : frame.baseColor
        readonly property color baseColor: root.copied ? KitColors.or(Theme.buyColor, "#4CAF50")
                                                       : KitColors.or(root.fillColor, KitColors.or(Theme.sidebarPopupColor, "#333333"))
        Behavior on color { ColorAnimation { duration: 350 } }

        BaseText {
            id: label
            anchors.fill: parent
            anchors.margins: root.innerPadding
            text: root.copied ? "copied_text" : "copy_text"
            capitalizeAll: true
            textStyleType: TextStyleTypes.SmallBody
            style: root.textStyle
            color: Theme.textColor
        }
        PressArea {
            id: area
            hoverEnabled: true
            clearsFocus: false
            name: label.shownText
            markRadius: frame.radius
            onActivated: root.tap()
        }
    }
}
