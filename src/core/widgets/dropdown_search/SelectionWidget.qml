pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The dropdown search's pop-up content: an optional search box over the filtered list, pinned options first.
ColumnLayout {
    id: root

    property var options: []
    property var pinnedOptions: []
    property var selectedOptions: []
    property bool showSearchBox: false
    property bool showSelectedItems: true
    property int searchDelayMs: 1000
    property real maxHeight: 350
    // Row builder: a Component with required properties `option` (var) and `selected` (bool).
    property Component itemDelegate: null
    property color textColor: KitColors.or(Theme.textColor, "white")
    property color inactiveTextColor: KitColors.or(Theme.inactiveTextColor, "grey")
    property color searchBorderColor: "#000000"
    property string searchHint: ""
    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }

    readonly property alias selectionState: selection
    readonly property alias searchField: search

    // A row was tapped: the new selection, zero or one option.
    signal selectionMade(var selection)

    // Every opening starts with an empty search.
    function start() {
        search.clear()
        selection.start()
    }
    function close() {
        selection.close()
    }

    spacing: 0
    implicitHeight: Math.min(root.maxHeight, (search.visible ? search.implicitHeight + 16 : 0) + list.contentHeight)

    SelectionState {
        id: selection
        objectName: "selectionState"
        options: root.options
        pinnedOptions: root.pinnedOptions
        selectedOptions: root.selectedOptions
        searchDelayMs: root.searchDelayMs
        onSelectionChanged: chosen => root.selectionMade(chosen)
    }

    TextField {
        id: search
        objectName: "searchField"
        visible: root.showSearchBox
        Layout.fillWidth: true
        Layout.margins: 8
        placeholderText: root.searchHint
        placeholderTextColor: root.inactiveTextColor
        color: root.textColor
        font.pixelSize: Responsive.responsiveSize * 2.4
        background: Rectangle {
            radius: 5
            color: "transparent"
            border.width: search.activeFocus ? 1.1 : 1
            border.color: search.activeFocus ? root.textColor : root.searchBorderColor
        }
        // Each change of the text schedules its own filter run.
        onTextChanged: selection.searchChanged(search.text)
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitHeight: list.contentHeight

        ListView {
            id: list
            objectName: "selectionList"
            anchors.fill: parent
            clip: true
            visible: selection.listState === SelectionState.Items
            model: selection.items
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: ItemDelegate {
                id: row
                required property var value
                required property string label
                required property bool selected
                required property int index
                readonly property bool shownSelected: root.showSelectedItems && row.selected
                objectName: "option_" + row.label
                width: ListView.view.width
                padding: 0
                highlighted: row.shownSelected
                background: Rectangle {
                    color: row.shownSelected ? Qt.rgba(1, 1, 1, 0.10)
                                             : row.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
                }
                contentItem: Item {
                    // The first child is the plain text, the second the builder's view.
                    implicitWidth: root.itemDelegate ? children[1].implicitWidth : children[0].implicitWidth
                    implicitHeight: root.itemDelegate ? children[1].implicitHeight : children[0].implicitHeight
                    Text {
                        visible: !root.itemDelegate
                        text: row.label
                        textFormat: Text.PlainText
                        padding: Responsive.responsiveSize * 1.5
                        color: root.textColor
                        font.bold: row.shownSelected
                        font.pixelSize: Responsive.responsiveSize * 2.4
                    }
                    // The builder's view reads `parent.option` and `parent.selected`; it takes no input itself.
                    Loader {
                        readonly property var option: row.value
                        readonly property bool selected: row.shownSelected
                        enabled: false
                        active: root.itemDelegate !== null
                        sourceComponent: root.itemDelegate
                    }
                }
                onClicked: selection.choose(row.value)
            }
        }
        Text {
            objectName: "errorText"
            anchors.centerIn: parent
            visible: selection.listState === SelectionState.Error
            text: selection.errorText
            color: root.textColor
        }
        Text {
            objectName: "noData"
            visible: selection.listState === SelectionState.Empty
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 2 * Responsive.widthUnit * 0.6
            height: Responsive.heightUnit * 6
            text: root.translate("no_data")
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: root.textColor
            font.pixelSize: Responsive.responsiveSize * 2.4
        }
        BusyIndicator {
            // Shown while nothing is published yet and while a filter runs.
            anchors.centerIn: parent
            height: 70
            running: selection.loading || selection.listState === SelectionState.Waiting
            visible: running
        }
    }
}
