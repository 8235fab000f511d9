pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Settings

// A section's title: its icon in the text colour and its title, centred on the given colour.
Rectangle {
    id: root

    property int option: SettingsOptions.Notification
    readonly property var titles: ["USER_SETTINGS_TITLE_NOTIFICATION", "USER_SETTINGS_TITLE_INTERFACE",
                                   "USER_SETTINGS_TITLE_LANGUAGE", "USER_SETTINGS_TITLE_AUDIO_CUE",
                                   "USER_SETTINGS_TITLE_CHAT"]
    readonly property var icons: ["settingsNotificationIcon", "settingsInterfaceIcon", "settingsLanguageIcon",
                                  "settingsAudioIcon", "settingsChatIcon"]
    readonly property string title: root.titles[root.option] ?? ""

    implicitHeight: row.implicitHeight + 2 * Responsive.responsiveSize
    implicitWidth: row.implicitWidth
    color: KitColors.or(Theme.sidebarPopupColor, "transparent")

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: Responsive.responsiveSize
        BaseImage {
            path: IconKeys.named(root.icons[root.option] ?? "")
            color: KitColors.or(Theme.textColor, "white")
            widthFactor: 3
        }
        BaseText {
            text: root.title
        }
    }
}
