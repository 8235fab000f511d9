pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The desktop account drawer: one button per entry ({title, icon}), the selected one in the button's own colour,
// the others on the base background. `pressed(index)` reports a press (pointer, Enter or Space).
ListView {
    id: root

    property var entries: []
    property int selectedIndex: -1

    signal pressed(int index)

    clip: true
    boundsBehavior: Flickable.DragAndOvershootBounds
    spacing: Responsive.responsiveHeight(0.8)
    topMargin: Responsive.responsiveHeight(1)
    model: root.entries
    keyNavigationEnabled: false

    delegate: Item {
        id: row

        required property var modelData
        required property int index

        width: ListView.view.width
        height: button.implicitHeight
        activeFocusOnTab: true
        objectName: "drawerEntry" + row.index
        Accessible.role: Accessible.Button
        Accessible.name: Translations.tr(row.modelData.title)
        Accessible.checkable: true
        Accessible.checked: row.index === root.selectedIndex
        Accessible.onPressAction: root.pressed(row.index)

        Keys.onReturnPressed: root.pressed(row.index)
        Keys.onEnterPressed: root.pressed(row.index)
        Keys.onSpacePressed: root.pressed(row.index)

        Rectangle {
            id: button
            readonly property color frameColor: Theme.isLight ? KitColors.or(Theme.inactiveColor, "transparent")
                                                              : KitColors.or(Theme.sidebarPopupColor, "transparent")
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Responsive.responsiveWidth(0.6)
            anchors.rightMargin: Responsive.responsiveWidth(0.6)
            implicitHeight: entryRow.implicitHeight + 16
            radius: 5
            color: row.index === root.selectedIndex ? button.frameColor
                                                    : KitColors.or(Theme.baseBackgroundColor, "transparent")
            border.width: 1.3
            border.color: button.frameColor

            RowLayout {
                id: entryRow
                anchors.fill: parent
                anchors.margins: 8
                spacing: Responsive.widthUnit * 0.6
                BaseImage {
                    objectName: "drawerIcon"
                    path: row.modelData.icon
                    color: Theme.textColor
                    widthFactor: 4
                }
                BaseText {
                    Layout.fillWidth: true
                    text: row.modelData.title
                    textStyleType: TextStyleTypes.SmallTitle
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.pressed(row.index)
            }
        }
        FocusMark {
            target: row
        }
    }
}
