pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The searchable single-choice dropdown: a field that shows the chosen entry and, when opened, turns into a
// filter box above the list of entries. Entries are maps with "label", "leadingIcon" and "iconWidthFactor".
CustomMenuAnchor {
    id: root

    // Read once; give the dropdown a new instance for new entries.
    property var entries: []
    property var initialSelection: null
    property real fixedWidth: -1
    property bool dividerBeforeLast: false
    property color fillColor: "transparent"
    property color textColor: KitColors.or(Theme.textColor, "white")
    property color inactiveTextColor: KitColors.or(Theme.inactiveTextColor, "grey")
    property color selectedRowColor: KitColors.or(Theme.sidebarPopupColor, "grey")
    property Component extraSuffix: null
    // What a reader calls the menu's field and its arrow; the hint otherwise.
    property string accessibleName: ""
    // The picture of an entry's leading icon: an asset path under the static assets, or a web address.
    function iconSource(icon: var): url {
        return !icon ? "" : ImageKinds.sourceUrl(String(icon))
    }

    readonly property alias dropdownState: dropdownState
    readonly property alias field: field

    signal selected(var entry)

    function clearTextField() {
        dropdownState.clearTextField()
    }

    readonly property real _rs: Responsive.responsiveSize
    readonly property real _rowTextSize: TextStyles.fontSize(Responsive.isMobile ? TextStyleTypes.SmallTitle : TextStyleTypes.SmallBody, Responsive.windowWidth, Responsive.windowHeight)
    readonly property real _iconFactor: {
        const entry = dropdownState.selectedItem
        return entry && entry.iconWidthFactor ? entry.iconWidthFactor : (Responsive.isMobile ? 3.6 : 3.3)
    }

    controller: CustomMenuController {}
    menuMinimumWidth: root.fixedWidth >= 0 ? root.fixedWidth : field.width
    // Never taller than the room below the field allows, but always 40 (mobile) / 30 size units.
    menuMaximumHeight: Math.max(root._rs * (Responsive.isMobile ? 40 : 30),
                                Math.min(root._roomBelow(), root._rs * (Responsive.isMobile ? 75 : 55)))
    implicitWidth: root.fixedWidth >= 0 ? root.fixedWidth : field.implicitWidth
    implicitHeight: field.implicitHeight
    onOpened: dropdownState.onTapSwitch(true)
    onClosed: dropdownState.onTapSwitch(false)

    function _roomBelow(): real {
        const win = root.Window.window
        if (!win)
            return 0
        const p = root.mapToItem(null, 0, root.height)
        return win.height - p.y - 4 * root._rs - (Responsive.isMobile ? 346 : 0)
    }

    DropdownMenuState {
        id: dropdownState
        entries: root.entries
        initialSelection: root.initialSelection
        controller: root.controller
        onSelected: entry => root.selected(entry)
        onFocusRequested: focus => {
            if (focus)
                field.input.forceActiveFocus()
            else
                field.input.focus = false
        }
        onFieldTextChanged: {
            if (field.text !== dropdownState.fieldText)
                field.text = dropdownState.fieldText
        }
    }
    Component.onDestruction: dropdownState.dispose()

    CustomTextFormField {
        id: field
        width: parent.width
        maximumWidth: root.fixedWidth >= 0 ? root.fixedWidth : 1e6
        initialValue: dropdownState.fieldText
        hintText: dropdownState.hintText
        accessibleName: root.accessibleName
        translateHint: false
        fillColor: root.fillColor
        textColor: root.textColor
        inactiveTextColor: root.inactiveTextColor
        fontPixelSize: root._rowTextSize
        enabled: root.enabled
        onChanged: text => dropdownState.textChanged(text)
        onTapped: dropdownState.onTapSwitch(undefined, true)
        prefixWidget: Item {
            visible: !!(dropdownState.selectedItem && dropdownState.selectedItem.leadingIcon)
            width: icon.width + root._rs * (Responsive.isMobile ? 3.2 + 2.2 : 1.6 + 1.1)
            height: icon.height
            Image {
                id: icon
                x: root._rs * (Responsive.isMobile ? 3.2 : 1.6)
                width: root._rs * root._iconFactor * (dropdownState.isOpen ? 0.86 : 1)
                height: width
                source: root.iconSource(dropdownState.selectedItem ? dropdownState.selectedItem.leadingIcon : "")
                opacity: dropdownState.isOpen ? 0.4 : 1
                fillMode: Image.PreserveAspectFit
            }
        }
        suffixIconWidget: RowLayout {
            spacing: 0
            width: implicitWidth
            height: implicitHeight
            Loader {
                sourceComponent: !dropdownState.isOpen ? root.extraSuffix : null
            }
            ToolButton {
                objectName: "dropdownArrow"
                Accessible.name: root.accessibleName !== "" ? root.accessibleName : dropdownState.hintText
                Layout.leftMargin: root._rs * 0.2
                Layout.rightMargin: root._rs * (Responsive.isMobile ? 3.3 : 1.5)
                background: null
                enabled: root.enabled
                contentItem: Text {
                    text: dropdownState.isOpen ? "▴" : "▾"
                    color: root.textColor
                    font.pixelSize: root._rs * (Responsive.isMobile ? 5.4 : 2.8)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: dropdownState.onTapSwitch()
            }
        }
    }

    menuContent: Column {
            Repeater {
                model: dropdownState.searchedItems
                delegate: Column {
                    id: row
                    required property var value
                    required property string label
                    required property string leadingIcon
                    required property var iconWidthFactor
                    required property bool selected
                    required property bool isLast
                    required property int index
                    // A row being removed has no parent for a moment.
                    width: row.parent ? row.parent.width : 0
                    Rectangle {
                        // The divider that sets the last entry apart.
                        visible: root.dividerBeforeLast && row.isLast && row.index > 0
                        width: row.width
                        height: 2
                        color: Qt.rgba(1, 1, 1, 0.15)
                    }
                    ItemDelegate {
                        objectName: "dropdownRow_" + row.label
                        width: row.width
                        implicitWidth: implicitContentWidth + leftPadding + rightPadding
                        leftPadding: root._rs * (Responsive.isMobile ? 2.5 : 1.5)
                        rightPadding: leftPadding
                        topPadding: root._rs * (Responsive.isMobile ? 2 : 1.5)
                        bottomPadding: topPadding
                        background: Rectangle {
                            color: row.selected ? root.selectedRowColor : "transparent"
                        }
                        contentItem: RowLayout {
                            spacing: Responsive.responsiveWidth(1.4, 1.1)
                            Image {
                                visible: row.leadingIcon !== ""
                                source: row.leadingIcon !== "" ? root.iconSource(row.leadingIcon) : ""
                                Layout.preferredWidth: root._rs * (row.iconWidthFactor ? row.iconWidthFactor
                                                                   : (Responsive.isMobile ? 3.6 : 3.3))
                                Layout.preferredHeight: Layout.preferredWidth
                                Layout.leftMargin: Responsive.isMobile ? root._rs * 0.3 : 0
                                fillMode: Image.PreserveAspectFit
                            }
                            Text {
                                Layout.fillWidth: true
                                text: row.label
                                textFormat: Text.PlainText
                                color: root.textColor
                                font.pixelSize: root._rowTextSize
                            }
                        }
                        onClicked: dropdownState.selectItem(row.value)
                    }
                }
            }
        }
}
