pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A field showing the caller's title that opens a pop-up list of options anchored to it, with pinned options on
// top and an optional search box. Single selection; the choice is reported through `changed`.
Item {
    id: root

    property var options: []
    property var pinnedOptions: []
    property string title: ""
    property bool translated: true
    property bool capitalize: false
    // A coin image path; "" draws none (an empty icon still keeps its gap).
    property var icon: undefined
    property real iconSizeFactor: 2.8
    property bool forceDefaultIconColor: false
    property int styleType: TextStyleTypes.LargeLabel
    property real fontPixelSize: TextStyles.fontSize(root._growing ? TextStyles.step(root.styleType, 1) : root.styleType, Responsive.windowWidth, Responsive.windowHeight)
    property bool growOnHover: false
    property real titlePaddingFactor: 0.5
    property color textColor: KitColors.or(Theme.textColor, "white")
    property int contentAlignment: Qt.AlignLeft
    property real minPopupWidth: 0
    property color popupColor: KitColors.or(Theme.sidebarPopupColor, "#2A2D3A")
    // The field's box: a Component whose root reads `hovered` and `open` from the dropdown.
    property Component decoration: null
    property Component display: null
    // Pop-up settings.
    property bool showSearchBox: false
    property Component itemDelegate: null
    property bool showSelectedItems: true
    property int searchDelayMs: 1000
    property real maxHeight: 350
    property real rowHeight: Responsive.responsiveSize * 6
    property real itemFontSize: Responsive.responsiveSize * 2.4
    property real itemIconFactor: 3
    property real itemTextPadding: Responsive.responsiveSize * 1.2
    property string searchHint: ""
    // The tap effect's colours; hover and splash draw nothing unless given.
    property color hoverColor: "transparent"
    property color splashColor: "transparent"
    property color highlightColor: "transparent"
    property color focusColor: "transparent"
    // The value the enclosing form holds: the selected option, taken over after the frame in which it changed.
    property var formValue: null
    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }

    readonly property bool hovered: hover.hovered
    readonly property bool isOpen: popup.opened || popup.visible
    readonly property var selectedOptions: root._selected
    readonly property alias popup: popup
    readonly property bool _growing: root.growOnHover && root.hovered

    property var _selected: []

    // The chosen option.
    signal changed(var option)

    function open() {
        if (!root.enabled || popup.visible)
            return
        root._openedByKeyboard = root.activeFocus
        // Take the keyboard focus away from the current focus scope first.
        if (root.Window.activeFocusItem)
            root.Window.activeFocusItem.focus = false
        const overlay = T.Overlay.overlay
        const field = root.mapToItem(overlay, 0, 0, root.width, root.height)
        const anchor = placement.anchorRect(field, root.options.length, Responsive.responsiveHeight(4, 6),
                                            root.minPopupWidth, Qt.size(overlay.width, overlay.height),
                                            Translations.isRightToLeft)
        popup.anchorRect = anchor
        popup.open()
    }
    property var _chosenValue: null
    property bool _openedByKeyboard: false

    function _titleText(): string {
        let text = root.translated ? root.translate(root.title) : root.title
        if (root.capitalize && text.length > 0)
            text = text.charAt(0).toUpperCase() + text.slice(1)
        return text
    }

    implicitWidth: box.implicitWidth
    implicitHeight: box.implicitHeight

    // A keyboard user reaches the field with Tab and opens it with Enter, Space or Down.
    // Kept while the control holds the focus: Qt refuses to take it away from the focused item, and the focus
    // moves on by itself when the control is hidden or disabled.
    activeFocusOnTab: root.enabled || root.activeFocus
    Accessible.role: Accessible.ComboBox
    Accessible.name: root._titleText()
    Accessible.onPressAction: root.open()
    Keys.onReturnPressed: root.open()
    Keys.onEnterPressed: root.open()
    Keys.onSpacePressed: root.open()
    Keys.onDownPressed: root.open()
    FocusMark {
        target: root
    }

    DropdownSearchPlacement {
        id: placement
    }
    // The form takes the choice after the frame in which it was made.
    Timer {
        id: formSync
        interval: 0
        onTriggered: root.formValue = root._chosenValue
    }
    // The form field of the choice: it joins the enclosing form without validating by itself.
    FieldValidation {
        id: formField
        field: root
        text: root.formValue === null || root.formValue === undefined ? "" : String(root.formValue)
        showValidation: false
    }

    Item {
        id: box
        anchors.fill: parent
        enabled: root.enabled
        implicitWidth: root.display ? displayLoader.implicitWidth : plainRow.implicitWidth
        implicitHeight: root.display ? displayLoader.implicitHeight : plainRow.implicitHeight

        Loader {
            anchors.fill: parent
            sourceComponent: root.decoration
        }
        HoverHandler {
            id: hover
        }
        TapHandler {
            id: tap
            onTapped: root.open()
        }
        Rectangle {
            objectName: "tapEffect"
            anchors.fill: parent
            radius: 5
            color: tap.pressed ? root.splashColor
                 : root.isOpen ? root.highlightColor
                 : root.activeFocus ? root.focusColor
                 : root.hovered ? root.hoverColor : "transparent"
        }
        Loader {
            id: displayLoader
            anchors.fill: parent
            sourceComponent: root.display
        }
        RowLayout {
            id: plainRow
            anchors.fill: parent
            visible: root.display === null
            spacing: 0
            layoutDirection: Qt.LeftToRight
            Item {
                Layout.fillWidth: root.contentAlignment !== Qt.AlignLeft
            }
            // The coin picture, drawn in the text colour unless the default colours are forced.
            BaseImage {
                objectName: "dropdownIcon"
                visible: root.icon !== undefined && root.icon !== ""
                path: visible ? String(root.icon) : ""
                isCoin: true
                color: root.forceDefaultIconColor ? undefined : root.textColor
                widthFactor: root.iconSizeFactor * (root._growing ? 1.2 : 1)
                Layout.topMargin: Responsive.responsiveSize * 0.4
                Layout.bottomMargin: Responsive.responsiveSize * 0.4
            }
            Item {
                visible: root.icon !== undefined
                implicitWidth: Responsive.responsiveSize * (Responsive.isMobile ? 0.7 : 0.4)
            }
            Text {
                objectName: "dropdownTitle"
                Layout.fillWidth: true
                Layout.leftMargin: Responsive.responsiveSize * root.titlePaddingFactor
                Layout.rightMargin: Responsive.responsiveSize * root.titlePaddingFactor
                Layout.topMargin: Responsive.responsiveSize * 0.4
                Layout.bottomMargin: Responsive.responsiveSize * 0.4
                text: root._titleText()
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 4
                elide: Text.ElideRight
                color: root.textColor
                font.pixelSize: root.fontPixelSize
            }
            Text {
                objectName: "dropdownArrow"
                visible: root.enabled
                Layout.leftMargin: Responsive.responsiveSize * 0.5
                text: root.isOpen ? "▴" : "▾"
                color: root.textColor
                font.pixelSize: Responsive.responsiveWidth(4.2, 2.3) * (root._growing ? 1.2 : 1)
            }
            Item {
                Layout.fillWidth: root.contentAlignment === Qt.AlignHCenter
            }
        }

    }

    Popup {
        id: popup
        objectName: "dropdownSearchPopup"
        property rect anchorRect: Qt.rect(0, 0, 0, 0)
        readonly property rect placed: placement.popupRect(Qt.size(parent ? parent.width : 0,
                                                                   parent ? parent.height : 0),
                                                           popup.anchorRect, content.fullHeight,
                                                           Responsive.responsiveSize)
        parent: T.Overlay.overlay
        x: popup.placed.x
        y: popup.placed.y
        width: popup.placed.width
        height: popup.placed.height
        padding: 0
        modal: true
        dim: false
        closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
        background: Rectangle {
            color: root.popupColor
            radius: 4
        }
        // The keyboard goes to the search box (or the list) so typing filters at once.
        focus: true
        onAboutToShow: {
            content.selectedOptions = root._selected
            content.start()
        }
        onOpened: content.takeFocus()
        onClosed: {
            content.close()
            // The focus comes back to the field, so Tab goes on from where the user was.
            if (root._openedByKeyboard)
                root.forceActiveFocus()
            root._openedByKeyboard = false
        }

        SelectionWidget {
            id: content
            anchors.fill: parent
            options: root.options
            pinnedOptions: root.pinnedOptions
            showSearchBox: root.showSearchBox
            showSelectedItems: root.showSelectedItems
            searchDelayMs: root.searchDelayMs
            maxHeight: root.maxHeight
            rowHeight: root.rowHeight
            itemFontSize: root.itemFontSize
            itemIconFactor: root.itemIconFactor
            itemTextPadding: root.itemTextPadding
            itemDelegate: root.itemDelegate
            textColor: root.textColor
            searchHint: root.searchHint
            onSelectionMade: chosen => {
                popup.close()
                root._selected = chosen
                root._chosenValue = chosen.length > 0 ? chosen[0] : null
                formSync.restart()
                root.changed(root._chosenValue)
            }
        }
    }
}
