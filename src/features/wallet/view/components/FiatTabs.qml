pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// An underlined tab bar of untranslated texts; the owner keeps the index.
TabBar {
    id: root

    property var texts: []
    property int selectedIndex: 0
    property string accessibleName
    signal picked(int index)

    Layout.fillWidth: true
    currentIndex: root.selectedIndex
    Accessible.role: Accessible.PageTabList
    Accessible.name: root.accessibleName
    background: Rectangle {
        color: "transparent"
    }
    Repeater {
        model: root.texts
        delegate: TabButton {
            id: tab
            required property string modelData
            required property int index
            objectName: root.objectName + "_" + tab.index
            text: tab.modelData
            width: implicitWidth
            implicitHeight: Responsive.isMobile ? 40 : 48
            activeFocusOnTab: true
            Accessible.role: Accessible.PageTab
            Accessible.name: tab.modelData
            onClicked: root.picked(tab.index)
            contentItem: Text {
                text: tab.modelData
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: tab.index === root.selectedIndex ? KitColors.or(Theme.textColor, "white") : KitColors.or(Theme.inactiveTextColor, "grey")
            }
            background: Item {
                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 2.8
                    visible: tab.index === root.selectedIndex
                    color: KitColors.or(Theme.highlightColor, "#3a8dde")
                }
                FocusMark {
                    target: tab
                }
            }
        }
    }
}
