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
    // The height of one plain row; a builder's rows are at least this tall, and count once they are laid out.
    property real rowHeight: Responsive.responsiveSize * 6
    // The plain rows: text size, and for options whose map holds an `icon` path, the icon's width and the text's
    // padding beside it.
    property real itemFontSize: Responsive.responsiveSize * 2.4
    property real itemIconFactor: 3
    property real itemTextPadding: Responsive.responsiveSize * 1.2
    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }

    function _chooseCurrent() {
        const current = list.currentItem as ItemDelegate
        if (current)
            current.clicked()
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
    // Called once the pop-up is open: typing goes to the search box, or the arrows to the list without one.
    function takeFocus() {
        if (search.visible)
            search.forceActiveFocus()
        else
            root._enterList()
    }
    // The list may still be empty while its first filter run is pending; it takes its first row once filled.
    function _enterList() {
        if (list.count > 0 && list.currentIndex < 0)
            list.currentIndex = 0
        list.forceActiveFocus()
    }

    // The list area's height follows what it shows, from the row count rather than the list's own content height:
    // that stays 0 while the pop-up, sized from this, gives the list no height.
    readonly property real listAreaHeight: {
        switch (selection.listState) {
        case SelectionState.Items:
            return root.itemDelegate ? Math.max(list.contentHeight, selection.items.count * root.rowHeight)
                                     : selection.items.count * root.rowHeight
        case SelectionState.Empty:
            return noData.height
        case SelectionState.Error:
            return errorText.implicitHeight + root.rowHeight
        default:
            return 70
        }
    }

    // The pop-up's height: the search box and the list area, at most maxHeight. The layout sets its own implicit
    // height, so the pop-up reads this one.
    readonly property real searchHeight: search.visible ? search.implicitHeight + 16 : 0
    readonly property real fullHeight: Math.min(root.maxHeight, root.searchHeight + root.listAreaHeight)

    spacing: 0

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
        Keys.onDownPressed: {
            // The rows must be those of the text typed so far, not of an earlier run.
            selection.searchNow()
            list.currentIndex = 0
            root._enterList()
        }
    }

    Item {
        Layout.fillWidth: true
        Layout.fillHeight: true
        implicitHeight: Math.max(0, root.fullHeight - root.searchHeight)

        ListView {
            id: list
            objectName: "selectionList"
            anchors.fill: parent
            clip: true
            visible: selection.listState === SelectionState.Items
            model: selection.items
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            keyNavigationEnabled: true
            currentIndex: -1
            onCountChanged: {
                if (list.activeFocus && list.count > 0 && list.currentIndex < 0)
                    list.currentIndex = 0
            }
            // Up from the first row goes back to the search box; Enter or Space chooses the current row.
            Keys.onUpPressed: event => {
                if (list.currentIndex > 0)
                    list.decrementCurrentIndex()
                else if (search.visible)
                    search.forceActiveFocus()
                event.accepted = true
            }
            Keys.onReturnPressed: root._chooseCurrent()
            Keys.onEnterPressed: root._chooseCurrent()
            Keys.onSpacePressed: root._chooseCurrent()
            delegate: ItemDelegate {
                id: row
                required property var value
                required property string label
                required property bool selected
                required property int index
                readonly property bool shownSelected: root.showSelectedItems && row.selected
                // An option map may carry the path of an icon drawn before its text.
                readonly property string iconPath: row.value !== null && typeof row.value === "object" && row.value.icon
                                               ? String(row.value.icon) : ""
                objectName: "option_" + row.label
                width: ListView.view.width
                height: root.itemDelegate ? Math.max(root.rowHeight, row.implicitHeight) : root.rowHeight
                padding: 0
                highlighted: row.shownSelected
                background: Rectangle {
                    color: row.shownSelected ? Qt.rgba(1, 1, 1, 0.10)
                                             : row.hovered ? Qt.rgba(1, 1, 1, 0.05) : "transparent"
                    // The keyboard's row.
                    border.width: row.ListView.isCurrentItem && list.activeFocus ? 1 : 0
                    border.color: root.textColor
                }
                contentItem: Item {
                    // The content sits in the middle of its row. The first child is the plain
                    // row (the option's icon, when its map holds one, and its text), the second the builder's view.
                    implicitWidth: root.itemDelegate ? children[1].implicitWidth : children[0].implicitWidth
                    implicitHeight: root.itemDelegate ? children[1].implicitHeight : children[0].implicitHeight
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !root.itemDelegate
                        leftPadding: Responsive.responsiveSize * 1.5
                        // No picture is made for an option without an icon.
                        Repeater {
                            model: row.iconPath !== "" ? 1 : 0
                            BaseImage {
                                objectName: "optionIcon"
                                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                                path: row.iconPath
                                isCoin: true
                                widthFactor: root.itemIconFactor
                            }
                        }
                        Text {
                            text: row.label
                            textFormat: Text.PlainText
                            topPadding: Responsive.responsiveSize * 1.5
                            bottomPadding: topPadding
                            leftPadding: row.iconPath !== "" ? root.itemTextPadding : 0
                            rightPadding: row.iconPath !== "" ? root.itemTextPadding : Responsive.responsiveSize * 1.5
                            color: root.textColor
                            font.bold: row.shownSelected
                            font.pixelSize: root.itemFontSize
                        }
                    }
                    // The builder's view reads `parent.option` and `parent.selected`; it takes no input itself.
                    Loader {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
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
            id: errorText
            objectName: "errorText"
            anchors.centerIn: parent
            visible: selection.listState === SelectionState.Error
            text: selection.errorText
            color: root.textColor
        }
        Text {
            id: noData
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
