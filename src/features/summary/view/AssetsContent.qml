pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.QuickTrade
import Mirvex.Summary

// The assets page's content: the highlights, the filter row and the coin table, over a view model of its own that
// takes the quick-trade mini charts whenever they change.
ColumnLayout {
    id: root

    readonly property bool mobile: Responsive.isMobile
    readonly property alias vm: assets
    // Moves whenever the view model notifies: the highlight lists are read again.
    property int revision: 0

    spacing: Responsive.heightUnit * 2

    AssetsViewModel {
        id: assets
        objectName: "assetsViewModel"
        quickTrade: QuickTradeViewModel
        onChanged: root.revision++
    }

    // --- highlights
    RowLayout {
        visible: !root.mobile
        Layout.fillWidth: true
        Item { Layout.fillWidth: true }
        CustomCupertinoSwitch {
            objectName: "highlightsSwitch"
            Accessible.name: activeText
            value: assets.showHighlights
            switchWidth: 8
            showOnOff: false
            activeText: Translations.revision >= 0 ? Translations.tr("highlights_switch_label") : ""
            inactiveText: activeText
            onToggled: value => assets.setShowHighlights(value)
        }
    }
    RowLayout {
        objectName: "highlightCards"
        visible: !root.mobile && assets.showHighlights
        Layout.fillWidth: true
        spacing: Responsive.responsiveWidth(1.5)
        Repeater {
            model: 3
            HighlightsCard {
                required property int index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                type: index
                items: root.revision >= 0 ? assets.highlightItems(index) : []
            }
        }
    }
    MobileHighlightsSlider {
        visible: root.mobile
        Layout.fillWidth: true
        vm: assets
        revision: root.revision
    }
    Item {
        visible: assets.showHighlights
        implicitHeight: Responsive.heightUnit
    }

    // --- filters and search
    WalletSearchRow {
        id: searchRow
        objectName: "assetsSearchRow"
        visible: root.mobile && assets.showSearchBox
        Layout.fillWidth: true
        Layout.leftMargin: Responsive.responsiveWidth(2)
        Layout.rightMargin: Responsive.responsiveWidth(2)
        onTextEdited: text => assets.searchText = text
        Component.onCompleted: searchRow["onClose"] = () => assets.setShowSearchBox(false)
        onVisibleChanged: {
            if (searchRow.visible)
                searchRow.focusField();
        }
    }
    RowLayout {
        objectName: "assetsFilterRow"
        visible: !(root.mobile && assets.showSearchBox)
        Layout.fillWidth: true
        Layout.leftMargin: root.mobile ? Responsive.responsiveWidth(2) : 0
        Layout.rightMargin: Layout.leftMargin
        spacing: Responsive.responsiveWidth(1)
        Repeater {
            model: ["highlights_market_cap", "highlights_gainers", "highlights_losers", "highlights_new"]
            Rectangle {
                id: filter
                required property string modelData
                required property int index
                readonly property bool selected: assets.selectedFilter === filter.index
                objectName: "filter" + filter.index
                implicitWidth: label.implicitWidth + Responsive.responsiveWidth(2.4)
                implicitHeight: label.implicitHeight + Responsive.heightUnit * 1.6
                radius: 5
                color: "transparent"
                border.color: filter.selected ? KitColors.or(Theme.textColor, "white")
                                              : KitColors.or(Theme.inactiveColor, "transparent")
                BaseText {
                    id: label
                    anchors.centerIn: parent
                    text: filter.modelData
                    color: filter.selected ? Theme.textColor : Theme.inactiveTextColor
                    textStyleType: TextStyleTypes.SmallBody
                }
                PressArea {
                    name: label.readText
                    role: Accessible.RadioButton
                    checkable: true
                    checked: filter.selected
                    onActivated: assets.setSelectedFilterValue(filter.index)
                }
            }
        }
        Item { Layout.fillWidth: true }
        BaseIconButton {
            objectName: "assetsSearchIcon"
            visible: root.mobile
            icon: "search"
            iconColor: Theme.highlightColor
            accessibleName: Translations.revision >= 0 ? Translations.tr("search_assets") : ""
            pressedAction: () => assets.setShowSearchBox(true)
        }
        SearchBox {
            objectName: "assetsSearch"
            visible: !root.mobile
            Layout.fillWidth: true
            Layout.maximumWidth: Responsive.responsiveWidth(45)
            hintText: "search_assets"
            styleType: TextStyleTypes.SmallBody
            accessibleName: Translations.revision >= 0 ? Translations.tr("search_assets") : ""
            onChanged: value => assets.searchText = value
        }
    }

    AssetsList {
        objectName: "assetsList"
        Layout.fillWidth: true
        vm: assets
    }
}
