pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History
import Mirvex.Settings

// The language among those the kit offers.
SettingRow {
    id: root

    readonly property SettingsViewModel vm: SettingsViewModel
    readonly property bool mobile: Responsive.isMobile

    label: "SETTINGS_LANGUAGE_LABEL"
    HistoryPopMenu {
        objectName: "languageMenu"
        Layout.preferredWidth: Responsive.responsiveSize * (root.mobile ? 40 : 80)
        showAll: false
        accessibleName: Translations.revision >= 0 ? Translations.tr("SETTINGS_LANGUAGE_LABEL") : ""
        items: root.vm.languageLabels()
        icons: root.vm.languageIcons()
        buttonIcon: root.vm.languageFlag
        choice: root.vm.languageLabel
        onChosen: text => root.vm.setLanguage(text)
    }
}
