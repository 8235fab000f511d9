pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A pill-shaped on/off switch. A tap, or Space or Enter while it has the keyboard focus, asks the owner for the
// opposite value; the knob moves only when the owner passes the new value.
RowLayout {
    id: root

    required property bool value
    required property real switchWidth
    required property bool showOnOff
    property real switchHeight: Responsive.isMobile ? 6.6 : 4.2
    property real toggleSize: Responsive.isMobile ? 4 : 2.8
    property real valueFontSize: Responsive.isMobile ? 3 : 2
    property string activeText: "On"
    property string inactiveText: "Off"
    property var activeTextColor: undefined
    property var inactiveTextColor: undefined
    property var toggleColor: undefined
    property color themeTextColor: KitColors.or(Theme.textColor, "white")
    property color themeInactiveTextColor: KitColors.or(Theme.inactiveTextColor, "grey")
    property color baseBackgroundColor: KitColors.or(Theme.baseBackgroundColor, Qt.rgba(0, 0, 0, 0.87))
    // The keyboard focus ring; a switch on a bar of its own colour sets one that stands out from the bar.
    property color focusMarkColor: KitColors.or(Theme.textColor, "#ffffff")
    // Icon paths or keys beside the pill: active at its right, inactive at its left.
    property string activeIcon: ""
    property string inactiveIcon: ""
    property bool textsOutside: false
    property bool bothTexts: true
    property bool allCaps: true

    // Called with the opposite of `value`.
    signal toggled(bool value)

    readonly property real _rs: Responsive.responsiveSize
    readonly property color _mainColor: root.themeTextColor
    readonly property color _secondaryColor: Qt.rgba(root.themeInactiveTextColor.r, root.themeInactiveTextColor.g,
                                                     root.themeInactiveTextColor.b, 0.6)
    readonly property color _activeColor: root.baseBackgroundColor
    readonly property color _inactiveColor: Qt.rgba(root.baseBackgroundColor.r, root.baseBackgroundColor.g,
                                                    root.baseBackgroundColor.b, 0.3)
    readonly property color _activeTextColor: root.activeTextColor !== undefined ? root.activeTextColor
                                                                                   : root._mainColor
    readonly property color _inactiveTextColor: root.inactiveTextColor !== undefined ? root.inactiveTextColor
                                                                                       : root._secondaryColor
    readonly property bool _sides: (root.activeIcon !== "" && root.inactiveIcon !== "") || root.textsOutside
    // 0 off, 1 on; follows `value` over 200 ms.
    property real _position: root.value ? 1 : 0

    function _caps(text: string): string {
        return root.allCaps ? text.toUpperCase() : text
    }

    spacing: Responsive.responsiveWidth(1)
    activeFocusOnTab: true
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: root.value
    Accessible.onPressAction: root.toggled(!root.value)
    Accessible.onToggleAction: root.toggled(!root.value)
    Keys.onSpacePressed: root.toggled(!root.value)
    Keys.onReturnPressed: root.toggled(!root.value)
    Keys.onEnterPressed: root.toggled(!root.value)
    Behavior on _position {
        NumberAnimation {
            duration: 200
            easing.type: Easing.Linear
        }
    }

    // Side icons are white: the switch stands on dark bars in either theme.
    BaseImage {
        objectName: "inactiveIcon"
        visible: root._sides && root.inactiveIcon !== ""
        path: root.inactiveIcon
        color: "#FFFFFF"
        heightFactor: 3
        opacity: root.value ? 0.4 : 1
    }
    Text {
        visible: root._sides && root.inactiveIcon === "" && root.showOnOff
        Layout.fillWidth: true
        text: root._caps(root.activeText)
        textFormat: Text.PlainText
        font.weight: Font.Black
        font.pixelSize: root._rs * root.valueFontSize
        color: root.bothTexts || root.value ? root._activeTextColor : root._inactiveTextColor
        verticalAlignment: Text.AlignVCenter
    }
    Rectangle {
        id: pill
        objectName: "pill"
        implicitWidth: root._rs * root.switchWidth
        implicitHeight: root._rs * root.switchHeight
        radius: 20
        color: root.value ? root._activeColor : root._inactiveColor
        border.width: 2
        border.color: root.value ? root.themeTextColor
                                 : Qt.rgba(root.themeInactiveTextColor.r, root.themeInactiveTextColor.g,
                                           root.themeInactiveTextColor.b, 0.5)

        Item {
            width: root._rs * (root.switchWidth - root.toggleSize)
            height: parent.height
            anchors.left: parent.left
            opacity: root._position
            Text {
                anchors.fill: parent
                anchors.leftMargin: Responsive.sizedWidth(Responsive.ExtremeLow)
                visible: !root.textsOutside && root.showOnOff
                text: root._caps(root.activeText)
                textFormat: Text.PlainText
                font.weight: Font.Black
                font.pixelSize: root._rs * root.valueFontSize
                color: root.bothTexts || root.value ? root._activeTextColor : root._inactiveTextColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
        Item {
            width: root._rs * (root.switchWidth - root.toggleSize)
            height: parent.height
            anchors.right: parent.right
            opacity: 1 - root._position
            Text {
                anchors.fill: parent
                anchors.rightMargin: Responsive.sizedWidth(Responsive.ExtremeLow)
                visible: !root.textsOutside && root.showOnOff && root.bothTexts
                text: root._caps(root.inactiveText)
                textFormat: Text.PlainText
                font.weight: Font.Black
                font.pixelSize: root._rs * root.valueFontSize
                color: root._inactiveTextColor
                horizontalAlignment: Text.AlignRight
                verticalAlignment: Text.AlignVCenter
            }
        }
        Rectangle {
            objectName: "knob"
            width: root._rs * root.toggleSize
            height: width
            radius: width / 2
            anchors.verticalCenter: parent.verticalCenter
            x: 0.5 * root._rs + root._position * (pill.width - width - root._rs)
            color: root.toggleColor !== undefined ? root.toggleColor
                   : root.value ? root._mainColor : root._secondaryColor
        }
        TapHandler {
            onTapped: root.toggled(!root.value)
        }
        FocusMark {
            target: pill
            shown: root.activeFocus
            border.color: root.focusMarkColor
        }
    }
    BaseImage {
        objectName: "activeIcon"
        visible: root._sides && root.activeIcon !== ""
        path: root.activeIcon
        color: "#FFFFFF"
        heightFactor: 3
        opacity: root.value ? 1 : 0.4
    }
    Text {
        visible: root._sides && root.activeIcon === "" && root.showOnOff && root.bothTexts && root.textsOutside
        text: root._caps(root.inactiveText)
        textFormat: Text.PlainText
        font.weight: Font.Black
        font.pixelSize: root._rs * root.valueFontSize
        color: root._inactiveTextColor
        verticalAlignment: Text.AlignVCenter
    }
}
