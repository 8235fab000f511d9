import QtQuick
import Mirvex.Settings

// The content of one settings section (a SettingsOptions value). Every control edits the working copy of the
// settings; nothing is sent before the section's save button is pressed.
Loader {
    property int option: SettingsOptions.Notification

    source: ["NotificationSettingsView.qml", "InterfaceSettingsView.qml", "LanguageSettingsView.qml",
             "AudioCuesSettingsView.qml", "AccountSettingsView.qml"][option] ?? ""
}
