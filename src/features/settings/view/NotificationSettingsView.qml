pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History
import Mirvex.Settings

// The pop-up switches of orders: confirmation, completed, partially filled.
ColumnLayout {
    id: root

    readonly property SettingsViewModel vm: SettingsViewModel
    readonly property bool mobile: Responsive.isMobile

    spacing: Responsive.responsiveSize
    CustomDivider { Layout.fillWidth: true }
    Repeater {
        model: ["USER_SETTINGS_NOTIFICATION_FORM_POPUP_ORDER_CONFIRMATION",
                "USER_SETTINGS_NOTIFICATION_FORM_POPUP_ORDER_COMPLETED",
                "USER_SETTINGS_NOTIFICATION_FORM_POPUP_ORDER_PARTIALLY_FILLED"]
        delegate: SettingRow {
            id: notificationRow
            required property string modelData
            required property int index
            Layout.fillWidth: true
            label: notificationRow.modelData
            SettingSwitch {
                objectName: "notificationSwitch" + notificationRow.index
                accessibleName: Translations.revision >= 0 ? Translations.tr(notificationRow.modelData) : ""
                checked: root.vm.notificationSwitches[notificationRow.index]
                onToggled: on => notificationRow.index === 0 ? root.vm.confirmToggle(on)
                               : notificationRow.index === 1 ? root.vm.completedToggle(on)
                               : root.vm.partialToggle(on)
            }
        }
    }
}
