pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// A filled button with a centred, translated, upper-cased text; never disabled.
Rectangle {
    id: root

    property var pressedAction: null
    property string text
    property var textStyle: null
    property var heightFactor: undefined
    property var padding: undefined
    property var fillColor: undefined

    readonly property real padH: root.padding ? root.padding.left : Responsive.responsiveWidth(5)
    readonly property real padV: root.padding ? root.padding.top : Responsive.responsiveHeight(0.8, 1.2)

    implicitWidth: label.implicitWidth + 2 * root.padH
    implicitHeight: root.heightFactor !== undefined ? Responsive.responsiveSize * root.heightFactor
                                                    : label.implicitHeight + 2 * root.padV
    radius: 5
    color: KitColors.or(root.fillColor, KitColors.or(Theme.sidebarPopupColor, "#333333"))
    // Kept while the control holds the focus: Qt refuses to take it away from the focused item, and the focus
    // moves on by itself when the control is hidden or disabled.
    activeFocusOnTab: root.visible || root.activeFocus
    Accessible.role: Accessible.Button
    Accessible.name: label.shownText
    Accessible.focusable: true
    Accessible.onPressAction: KitActions.run(root.pressedAction)
    Keys.onSpacePressed: KitActions.run(root.pressedAction)
    Keys.onReturnPressed: KitActions.run(root.pressedAction)
    Keys.onEnterPressed: KitActions.run(root.pressedAction)

    BaseText {
        id: label
        anchors.fill: parent
        anchors.leftMargin: root.padH
        anchors.rightMargin: root.padH
        anchors.topMargin: root.padV
        anchors.bottomMargin: root.padV
        text: root.text
        capitalizeAll: true
        style: root.textStyle
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            FocusHelpers.clearFocus(root);
            KitActions.run(root.pressedAction);
        }
    }
    FocusMark {
        target: root
        shown: root.activeFocus
    }
}
