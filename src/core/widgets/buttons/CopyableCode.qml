pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A code or address with a copy button: beside it on tablet and desktop (and with `isRow`), below it on mobile.
// The code is selectable plain text; clicking it copies too when `copyOnClick`.
Rectangle {
    id: root

    property string code
    property var padding: undefined
    property var buttonTextStyle: null
    property var codeStyle: null
    property bool showCopyButton: true
    property var buttonColor: undefined
    property bool copyOnClick: true
    property Component suffix: null
    property bool showSnackbar: true
    property var copyAction: null
    property bool isRow: false
    property var copyContent: undefined

    readonly property bool rowForm: !Responsive.isMobile || root.isRow
    readonly property real padH: root.padding ? root.padding.left
                               : Responsive.sizedWidth(Responsive.isMobile ? Responsive.Low : Responsive.LowMed)
    readonly property real padV: root.padding ? root.padding.top
                               : Responsive.sizedHeight(Responsive.isMobile ? Responsive.ExtremeLow : Responsive.Low)

    color: KitColors.or(Theme.baseBackgroundColor, "transparent")
    border.width: 1
    border.color: KitColors.or(Theme.inactiveTextColor, "#ffffff")
    radius: 5
    implicitWidth: layout.implicitWidth + 2 * root.padH
    implicitHeight: layout.implicitHeight + 2 * root.padV

    // A click on the code copies as the button does, and the button says so.
    function copyCode() {
        button.tap();
        KitActions.run(root.copyAction);
    }

    GridLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: root.padH
        anchors.rightMargin: root.padH
        anchors.topMargin: root.padV
        anchors.bottomMargin: root.padV
        columns: root.showCopyButton && root.rowForm ? 5 : 1
        columnSpacing: Responsive.responsiveWidth(1, 2.0)
        rowSpacing: Responsive.responsiveHeight(0.34, 0.7)

        TextEdit {
            id: codeText
            Layout.fillWidth: true
            text: root.code
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            // Read as the text it shows: a key or an address the user copies.
            Accessible.role: Accessible.StaticText
            Accessible.name: root.code
            font: root.codeStyle && root.codeStyle.font ? root.codeStyle.font
                  : TextStyles.font(TextStyleTypes.LargeLabel, Responsive.windowWidth, Responsive.windowHeight)
            color: root.codeStyle && KitColors.valid(root.codeStyle.color) ? root.codeStyle.color
                   : KitColors.or(Theme.highlightColor, "#0066b4")
            selectionColor: KitColors.or(Theme.highlightColor, "#0066b4")
            MouseArea {
                anchors.fill: parent
                enabled: root.copyOnClick
                acceptedButtons: Qt.LeftButton
                cursorShape: Qt.PointingHandCursor
                propagateComposedEvents: true
                onClicked: mouse => { root.copyCode(); mouse.accepted = false; }
            }
        }
        Loader {
            active: root.suffix !== null
            visible: active
            sourceComponent: root.suffix
        }
        CustomVerticalDivider {
            visible: root.suffix !== null && root.showCopyButton && root.rowForm
            thickness: 1.4
            color: KitColors.or(Theme.highlightColor, "#0066b4")
            Layout.preferredHeight: Responsive.responsiveSize * 3
            Layout.leftMargin: Responsive.sizedWidth(Responsive.ExtremeLow)
            Layout.rightMargin: Responsive.sizedWidth(Responsive.ExtremeLow)
        }
        CopyCodeButton {
            id: button
            visible: root.showCopyButton
            code: root.code
            fillColor: root.buttonColor
            textStyle: root.buttonTextStyle
            showSnackbar: root.showSnackbar
            copyContent: root.copyContent
        }
    }
}
