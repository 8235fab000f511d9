import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Summary
import Mirvex.Settings

// The settings on a mobile window: one expandable section a SettingsOptions value, each with its own save button;
// opening one closes the others and drops unsaved edits. The notification section starts open, unless the page was
// opened for another section.
ColumnLayout {
    id: root

    readonly property SettingsViewModel vm: SettingsViewModel

    readonly property var titles: ["USER_SETTINGS_TITLE_NOTIFICATION", "USER_SETTINGS_TITLE_INTERFACE",
                                   "USER_SETTINGS_TITLE_LANGUAGE", "USER_SETTINGS_TITLE_AUDIO_CUE",
                                   "USER_SETTINGS_TITLE_CHAT"]

    // The sections' tiles by option, as each section registers its own.
    property var tiles: []

    function tileAt(option: int): var {
        return option >= 0 && option < root.tiles.length ? root.tiles[option] : null;
    }

    // Opens the section of this option; the others close.
    function expand(option: int): void {
        const tile = root.tileAt(option);
        if (tile && !tile.isExpanded)
            tile.handleTap(true);
    }

    // An opened section closes the others and starts from the saved settings.
    function opened(option: int): void {
        for (let i = 0; i < sections.count; ++i) {
            const other = root.tileAt(i);
            if (i !== option && other && other.isExpanded)
                other.handleTap(false);
        }
        root.vm.setDefault(false);
    }

    // The tile builds its title and body from components of this file, which a bound component may not enter under
    // Qt 6.4: the file stays unbound and the components read the section and the page from the file's scope.
    // qmllint disable unqualified compiler
    component Section: ColumnLayout {
        id: section
        required property int index
        readonly property alias tile: tile
        spacing: 0

        CustomExpansionTile {
            id: tile
            objectName: "section" + section.index
            Layout.fillWidth: true
            initiallyExpanded: section.index === SettingsOptions.Notification
            accessibleName: Translations.revision >= 0 ? Translations.tr(root.titles[section.index]) : ""
            tilePadding: 0
            title: Component {
                SettingsSectionTitle {
                    option: section.index
                    color: "transparent"
                }
            }
            content: Component {
                ColumnLayout {
                    spacing: Responsive.responsiveSize * 2
                    SettingsOptionView {
                        Layout.fillWidth: true
                        option: section.index
                    }
                    ActionButton {
                        objectName: "saveAction" + section.index
                        Layout.alignment: Qt.AlignHCenter
                        Layout.bottomMargin: Responsive.responsiveSize * 2
                        text: "SETTING_BUTTON"
                        enabled: root.vm.canSave
                        busy: root.vm.busy
                        action: () => root.vm.saveSection(section.index)
                    }
                }
            }
            onExpansionChanged: expanded => {
                if (expanded)
                    root.opened(section.index);
            }
        }
        CustomDivider { Layout.fillWidth: true }
        Component.onCompleted: root.tiles[section.index] = tile
    }
    // qmllint enable unqualified compiler

    spacing: 0

    // Opens the section the page was asked for once the sections exist. A window that changes shape can drop the
    // page before that: the call is then skipped, and a page whose scope is already gone does nothing.
    function openAskedSection(): void {
        if (typeof root === "undefined" || root === null)
            return;
        if (root.vm.mobileOptionIndex !== 0)
            root.expand(root.vm.mobileOptionIndex);
    }
    Component.onCompleted: Qt.callLater(root.openAskedSection)

    Repeater {
        id: sections
        model: 5
        delegate: Section {
            Layout.fillWidth: true
        }
    }

    LogoutButton {
        Layout.topMargin: Responsive.responsiveSize * 3
        textAlign: "start"
    }
    BaseText {
        objectName: "mobileVersionText"
        Layout.fillWidth: true
        Layout.topMargin: Responsive.responsiveSize * 2
        translated: false
        text: "App " + AppVersion.versionText
        textAlign: "center"
        textStyleType: TextStyleTypes.SmallBody
        color: KitColors.or(Theme.inactiveTextColor, "grey")
    }
    NotFittedText {
        id: deleteText
        objectName: "deleteAccountText"
        Layout.fillWidth: true
        Layout.topMargin: Responsive.responsiveSize * 2
        textAlign: "center"
        color: KitColors.or(Theme.inactiveTextColor, "grey")
        text: "delete_account_action_text"
        replaceValues: [{ value: "here", translate: true, underline: true,
                          onTap: () => root.vm.confirmAccountDelete() }]
        TextLinkStop {
            objectName: "deleteAccountLink"
            name: Translations.revision >= 0 ? Translations.tr("here") : ""
            onActivated: root.vm.confirmAccountDelete()
        }
    }
}
