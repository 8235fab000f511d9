pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A side-drawer entry: icon and text on a framed, filled button.
Rectangle {
    id: root

    property var pressedAction: null
    property string text
    property var fillColor: undefined
    property real padding: 8
    property Component icon: null

    readonly property color frameColor: Theme.isLight ? KitColors.or(Theme.inactiveColor, "transparent")
                                                      : KitColors.or(Theme.sidebarPopupColor, "transparent")

    implicitWidth: row.implicitWidth + 2 * root.padding
    implicitHeight: row.implicitHeight + 2 * root.padding
    radius: 5
    color: KitColors.or(root.fillColor, root.frameColor)
    border.width: 1.3
    border.color: root.frameColor

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: root.padding
        spacing: Responsive.widthUnit * 0.6
        Loader {
            active: root.icon !== null
            visible: active
            sourceComponent: root.icon
        }
        BaseText {
            id: label
            Layout.fillWidth: true
            text: root.text
            textStyleType: TextStyleTypes.SmallTitle
        }
    }
    PressArea {
        name: label.shownText
        markRadius: root.radius
        onActivated: KitActions.run(root.pressedAction)
    }
}
