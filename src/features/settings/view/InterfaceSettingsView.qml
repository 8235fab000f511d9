pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History
import Mirvex.Settings

// The theme among the kit's palettes and the order book's levels, 1 to 20.
ColumnLayout {
    id: root

    readonly property SettingsViewModel vm: SettingsViewModel
    readonly property bool mobile: Responsive.isMobile

    spacing: Responsive.responsiveSize
    SettingRow {
        Layout.fillWidth: true
        label: "SETTINGS_THEME_LABEL"
        HistoryPopMenu {
            objectName: "themeMenu"
            Layout.preferredWidth: Responsive.responsiveSize * (root.mobile ? 55 : 80)
            showAll: false
            accessibleName: Translations.revision >= 0 ? Translations.tr("SETTINGS_THEME_LABEL") : ""
            items: root.vm.palettes()
            choice: root.vm.theme
            onChosen: text => root.vm.updateTheme(text)
        }
    }
    SettingRow {
        Layout.fillWidth: true
        label: "USER_SETTINGS_ORDERBOOK_LEVEL"
        HistoryPopMenu {
            objectName: "orderBookLevelMenu"
            Layout.preferredWidth: Responsive.responsiveSize * (root.mobile ? 55 : 80)
            showAll: false
            accessibleName: Translations.revision >= 0 ? Translations.tr("USER_SETTINGS_ORDERBOOK_LEVEL") : ""
            items: Array.from({ length: 20 }, (_, i) => String(i + 1))
            choice: root.vm.orderBookLevel
            onChosen: text => root.vm.updateOrderbookValue(text)
        }
    }
}
