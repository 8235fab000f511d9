pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A drop-down of one step: it always shows the state's items and selection (a change made elsewhere shows at
// once), reports a pick, and offers a clear button while something is chosen. A check mark or a cross follows.
RowLayout {
    id: root

    property var items: []
    // A picture before each item's text ("" for none), beside `items`.
    property var icons: []
    property real iconWidthFactor: 2
    property int selectedIndex: -1
    property string accessibleName
    property bool clearable: true
    property bool showCheck: true
    // Shown while nothing is chosen.
    property string emptyText: "Select"
    property alias boxEnabled: box.enabled
    // Items that hold a line break (a book entry with its tag) take two lines.
    readonly property bool multiLine: box.displayText.indexOf("\n") >= 0
    function iconAt(index: int): string {
        return index >= 0 && index < root.icons.length ? root.icons[index] : "";
    }
    signal picked(int index)
    signal cleared

    spacing: Responsive.sizedWidth(Responsive.ExtremeLow)

    ComboBox {
        id: box
        objectName: root.objectName + "Box"
        Layout.preferredWidth: Responsive.isMobile ? root.width * 0.8 : Responsive.windowWidth * 0.28
        Layout.preferredHeight: root.multiLine ? 64 : 40
        model: root.items
        currentIndex: root.selectedIndex
        displayText: box.currentIndex < 0 ? root.emptyText : box.currentText
        activeFocusOnTab: true
        Accessible.role: Accessible.ComboBox
        Accessible.name: root.accessibleName
        Accessible.description: box.displayText
        // A new model makes the box pick its first item by itself: the state decides what is selected.
        onCurrentIndexChanged: {
            if (box.currentIndex !== root.selectedIndex)
                Qt.callLater(() => box.currentIndex = Qt.binding(() => root.selectedIndex));
        }
        onActivated: index => {
            root.picked(index);
            // The state decides what is selected.
            box.currentIndex = Qt.binding(() => root.selectedIndex);
        }
        contentItem: Text {
            leftPadding: 10 + (shownIcon.item ? shownIcon.width + 6 : 0)
            rightPadding: box.indicator.width + 6
            text: box.displayText
            textFormat: Text.PlainText
            color: KitColors.or(Theme.textColor, "white")
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            maximumLineCount: 2
        }
        // The chosen item's picture, before its text.
        Loader {
            id: shownIcon
            readonly property string picture: root.iconAt(box.currentIndex)
            x: box.contentItem.x + 10
            anchors.verticalCenter: parent.verticalCenter
            source: shownIcon.picture !== "" ? Qt.resolvedUrl("ChoicePicture.qml") : ""
            Binding {
                target: shownIcon.item
                property: "path"
                value: shownIcon.picture
                when: shownIcon.item !== null
            }
            Binding {
                target: shownIcon.item
                property: "widthFactor"
                value: root.iconWidthFactor
                when: shownIcon.item !== null
            }
        }
        background: Rectangle {
            color: "transparent"
            radius: 5
            border.width: box.activeFocus ? 2 : 1
            border.color: KitColors.or(Theme.textColor, "white")
        }
        delegate: ItemDelegate {
            id: option
            required property int index
            required property string modelData
            readonly property string picture: root.iconAt(option.index)
            width: box.width
            highlighted: box.highlightedIndex === option.index
            Accessible.name: option.modelData
            contentItem: Text {
                leftPadding: optionIcon.item ? optionIcon.width + 6 : 0
                text: option.modelData
                textFormat: Text.PlainText
                // The list's colours follow the theme through the controls' palette.
                color: option.palette.text
                wrapMode: Text.NoWrap
            }
            Loader {
                id: optionIcon
                x: option.leftPadding
                anchors.verticalCenter: parent.verticalCenter
                source: option.picture !== "" ? Qt.resolvedUrl("ChoicePicture.qml") : ""
                Binding {
                    target: optionIcon.item
                    property: "path"
                    value: option.picture
                    when: optionIcon.item !== null
                }
                Binding {
                    target: optionIcon.item
                    property: "widthFactor"
                    value: root.iconWidthFactor
                    when: optionIcon.item !== null
                }
            }
        }
    }
    Button {
        objectName: root.objectName + "Clear"
        visible: root.clearable && box.enabled && root.selectedIndex >= 0
        text: "✕"
        flat: true
        Accessible.name: "Clear " + root.accessibleName
        Layout.preferredWidth: 32
        onClicked: root.cleared()
        contentItem: Text {
            text: "✕"
            color: KitColors.or(Theme.inactiveTextColor, "grey")
            horizontalAlignment: Text.AlignHCenter
        }
        FocusMark {
            target: parent
        }
    }
    StepCheck {
        visible: root.showCheck
        valid: root.selectedIndex >= 0
    }
    Item {
        Layout.fillWidth: true
    }
}
