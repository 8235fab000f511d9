pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Mirvex.Core
import Mirvex.Widgets

// The desktop home's top tabs on the black bar: six shares of the free width hold the tabs, the seventh stays
// empty. Labels are white (the selected one in the small body style, the others in the large label style at
// 70 %), with an underline in the highlight colour. `tabPressed(index)` reports a press; the owner moves
// `currentIndex`.
Item {
    id: root

    property var titles: []
    property int currentIndex: 0

    signal tabPressed(int index)

    implicitHeight: Responsive.responsiveSize * 9

    RowLayout {
        width: root.width * 6 / 7
        height: root.height
        spacing: 0

        Repeater {
            model: root.titles

            TabButton {
                id: tab

                required property string modelData
                required property int index
                readonly property bool selected: tab.index === root.currentIndex

                objectName: "tab" + tab.index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                leftPadding: Responsive.responsiveSize * 0.2
                rightPadding: Responsive.responsiveSize * 0.2
                Accessible.name: Translations.tr(tab.modelData)
                // Checked is the screen shown, however it was reached; a press asks for it and leaves it to the owner.
                autoExclusive: false
                checked: tab.selected
                onClicked: {
                    tab.checked = Qt.binding(() => tab.selected);
                    root.tabPressed(tab.index);
                }
                background: Item {
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 2.8
                        visible: tab.selected
                        color: KitColors.or(Theme.highlightColor, "#9C27B0")
                    }
                    FocusMark {
                        target: tab
                        shown: tab.visualFocus
                        border.color: "#FFFFFF"
                    }
                }
                contentItem: NotFittedText {
                    text: tab.modelData
                    textAlign: "center"
                    color: "#FFFFFF"
                    opacity: tab.selected ? 1 : 0.7
                    textStyleType: tab.selected ? TextStyleTypes.SmallBody : TextStyleTypes.LargeLabel
                    maxLines: 2
                }
            }
        }
    }
}
