pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The mobile bottom bar: black, 7 height units high, the items ({icon, label}) in equal widths, the selected one
// in white and the others in half-transparent white. `tapped(index)` reports a tap; the owner decides.
Rectangle {
    id: root

    property var items: []
    property int selectedIndex: 0

    signal tapped(int index)

    implicitHeight: Responsive.responsiveHeight(7)
    color: "#000000"

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: root.items

            Item {
                id: item

                required property var modelData
                required property int index
                readonly property color tint: item.index === root.selectedIndex ? "#FFFFFFFF" : "#80FFFFFF"

                objectName: "bottomItem" + item.index
                Layout.fillWidth: true
                Layout.fillHeight: true
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: Translations.tr(item.modelData.label)
                Accessible.onPressAction: root.tapped(item.index)
                Keys.onSpacePressed: root.tapped(item.index)
                Keys.onReturnPressed: root.tapped(item.index)
                Keys.onEnterPressed: root.tapped(item.index)

                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: Responsive.responsiveSize * 1.2
                    spacing: 0
                    BaseImage {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.fillHeight: true
                        Layout.preferredHeight: 11
                        path: item.modelData.icon
                        color: item.tint
                        heightFactor: 3.2
                    }
                    BaseText {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.preferredHeight: 9
                        text: item.modelData.label
                        color: item.tint
                        textStyleType: TextStyleTypes.SmallLabel
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.tapped(item.index)
                }
                FocusMark {
                    target: item
                }
            }
        }
    }
}
