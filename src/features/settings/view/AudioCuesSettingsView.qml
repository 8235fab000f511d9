pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History
import Mirvex.Settings

// One switch a cue; while "all" is off the others ignore presses, and those that show on are dimmed.
ColumnLayout {
    id: root

    readonly property SettingsViewModel vm: SettingsViewModel
    readonly property bool mobile: Responsive.isMobile

    spacing: Responsive.responsiveSize
    Repeater {
        model: ["USER_SETTINGS_AUDIO_CUE_FORM_ALL_AUDIO", "USER_SETTINGS_AUDIO_CUE_FORM_PUBLIC_TRADE_AUDIO",
                "USER_SETTINGS_AUDIO_CUE_FORM_ORDERS_PARTIAL_AUDIO",
                "USER_SETTINGS_AUDIO_CUE_FORM_ORDERS_PLACED_AUDIO",
                "USER_SETTINGS_AUDIO_CUE_FORM_ORDERS_CANCELED_AUDIO",
                "USER_SETTINGS_AUDIO_CUE_FORM_ORDERS_COMPLETED_AUDIO",
                "USER_SETTINGS_AUDIO_CUE_FORM_CLICK_AMOUNTS_AUDIO",
                "USER_SETTINGS_AUDIO_CUE_FORM_SUCCESS_QUICK_TRADE_AUDIO"]
        delegate: SettingRow {
            id: audioRow
            required property string modelData
            required property int index
            readonly property bool on: root.vm.audioSwitches[audioRow.index]
            Layout.fillWidth: true
            label: audioRow.modelData
            thickDivider: audioRow.index === 0
            SettingSwitch {
                objectName: "audioSwitch" + audioRow.index
                accessibleName: Translations.revision >= 0 ? Translations.tr(audioRow.modelData) : ""
                checked: audioRow.on
                // A cue that would sound but for the master switch shows dimmed.
                dimmed: !root.vm.allAudioOn && audioRow.on && audioRow.index !== 0
                onToggled: on => root.vm.audioCuePressed(audioRow.index, on)
            }
        }
    }
}
