pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// The app's drop-down menu button: the current choice with an optional icon and an arrow, opening a menu of
// text entries; a menu of more than six entries gets a search box.
Item {
    id: root

    property var items: []
    property string selected: ""
    property bool translated: false
    property bool capitalize: false
    property int rowAlignment: Qt.AlignHCenter
    // An image path before the text; "" draws none but keeps the gap, undefined neither.
    property var icon: undefined
    property var icons: []
    property bool growOnHover: false
    property int styleType: TextStyleTypes.LargeLabel
    property real iconWidthFactor: 2.8
    property real textPaddingFactor: 0.5
    property var color: undefined
    property bool upperCaseItems: true
    property int choiceStyleType: Responsive.isMobile ? TextStyleTypes.SmallBody : TextStyleTypes.MediumLabel
    property bool forceDefaultIconColor: false
    property real minPopupWidthFactor: Responsive.isMobile ? 30 : 8
    property var pinnedItems: []
    property Component decoration: null
    property Component selectedItemBuilder: null
    property color hoverColor: "transparent"
    property color splashColor: "transparent"

    readonly property bool hasSearchBox: root.items.length > 6
    readonly property string shownText: root._shown
    readonly property alias dropdown: dropdown
    property string _shown: root.selected

    // An entry was picked, also the one already shown.
    signal picked(string item)

    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }
    function entryText(item: string): string {
        const text = root.upperCaseItems ? item.toUpperCase() : item
        return root.translated ? root.translate(text) : text
    }
    // A menu entry as the dropdown takes it: shown and searched by its label, reported by its value, with the
    // icon at the entry's position in `icons` when there is one.
    function option(item: string, index: int): var {
        const icon = index >= 0 && index < root.icons.length ? String(root.icons[index] ?? "") : ""
        return icon !== "" ? { label: root.entryText(item), value: item, icon: icon }
                           : { label: root.entryText(item), value: item }
    }

    // A caller's new choice replaces the one picked here.
    onSelectedChanged: root._shown = root.selected
    implicitWidth: dropdown.implicitWidth
    implicitHeight: dropdown.implicitHeight

    CustomDropdownSearch {
        id: dropdown
        anchors.fill: parent
        // Entries as {label, value}: the menu shows and searches the label, a pick reports the value.
        options: root.items.map((item, index) => root.option(item, index))
        pinnedOptions: root.pinnedItems.map(item => root.option(item, root.items.indexOf(item)))
        title: root._shown
        translated: root.translated
        capitalize: root.capitalize
        icon: root.icon
        iconSizeFactor: root.iconWidthFactor
        forceDefaultIconColor: root.forceDefaultIconColor
        styleType: root.styleType
        growOnHover: root.growOnHover
        titlePaddingFactor: root.textPaddingFactor
        textColor: KitColors.or(root.color, KitColors.or(Theme.textColor, "white"))
        contentAlignment: root.rowAlignment
        minPopupWidth: Responsive.windowWidth * root.minPopupWidthFactor / 100
        decoration: root.decoration
        display: root.selectedItemBuilder
        showSearchBox: root.hasSearchBox
        rowHeight: Responsive.isMobile ? Responsive.windowHeight * 0.04 : Responsive.responsiveSize * 6
        itemFontSize: TextStyles.fontSize(root.choiceStyleType, Responsive.windowWidth, Responsive.windowHeight)
        itemIconFactor: 3
        itemTextPadding: Responsive.responsiveSize * (Responsive.isMobile ? 1.7 : 1.2)
        searchHint: root.translate("search_txt")
        hoverColor: root.hoverColor
        splashColor: root.splashColor
        onChanged: option => {
            const item = option === null || option === undefined ? "" : String(option.value)
            root._shown = item
            root.picked(item)
        }
    }
    // The shown entry is the one marked in the menu.
    Binding {
        target: dropdown
        property: "_selected"
        value: root.items.map((item, index) => root.option(item, index))
                         .filter(option => option.value.toLowerCase() === root._shown.toLowerCase())
    }
}
