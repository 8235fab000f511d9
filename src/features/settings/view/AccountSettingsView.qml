pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History
import Mirvex.Settings

// The username (chosen once) and, on a desktop window, the way to the account deletion.
ColumnLayout {
    id: root

    readonly property SettingsViewModel vm: SettingsViewModel
    readonly property bool mobile: Responsive.isMobile

    spacing: Responsive.responsiveSize * 2
    SettingRow {
        Layout.fillWidth: true
        label: "USERNAME_LABEL"
        CustomTextFormField {
            id: usernameField
            objectName: "usernameField"
            Layout.preferredWidth: Responsive.responsiveSize * (root.mobile ? 45 : 60)
            hintText: "USERNAME_PLACEHOLDER"
            accessibleName: Translations.revision >= 0 ? Translations.tr("USERNAME_LABEL") : ""
            readOnly: !root.vm.usernameEditable
            initialValue: root.vm.editedUsername
            // Checked as the user types, not only when a form is saved.
            validator: text => root.vm.usernameError(text) || null
            skipValidation: false
            onTextChanged: root.vm.setUsername(text)
            onChanged: usernameField.validation.validate()
        }
    }
    RowLayout {
        objectName: "usernameWarning"
        visible: root.vm.usernameEditable
        spacing: Responsive.responsiveSize
        BaseImage {
            path: IconKeys.named("redWarning")
            widthFactor: 3
        }
        NotFittedText {
            Layout.fillWidth: true
            text: "USERNAME_WARNING"
        }
    }
    ColumnLayout {
        visible: !root.mobile && !root.vm.showDangerZone
        spacing: Responsive.responsiveSize
        BaseText {
            text: "delete_account"
            textStyleType: TextStyleTypes.LargeLabel
            fontWeight: Font.Bold
            textAlign: "left"
        }
        NotFittedText {
            Layout.fillWidth: true
            text: "danger_zone_info"
        }
        NotFittedText {
            objectName: "proceedLink"
            text: "PROCEED"
            capitalizeAll: true
            underline: true
            clickAction: () => root.vm.showDangerZone = true
        }
    }
    DangerZoneCard {
        objectName: "dangerZone"
        visible: !root.mobile && root.vm.showDangerZone
        Layout.fillWidth: true
    }
}
