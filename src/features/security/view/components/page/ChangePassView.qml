pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Security

// The change-password form: current, new and repeated password, each row checked as it is typed and again on
// submit. The texts live in the security view model, which empties them on every tab change.
CustomForm {
    id: root

    readonly property var labels: ["account_security_change_password_form_current_password_label",
                                   "account_security_change_password_form_new_password_label",
                                   "account_security_change_password_form_new_password_repeat_label"]
    readonly property var hints: ["account_security_change_password_form_current_password_placeholder",
                                  "account_security_change_password_form_new_password_placeholder",
                                  "account_security_change_password_form_new_password_repeat_placeholder"]

    function textOf(row: int): string {
        return row === 0 ? SecurityViewModel.currentPassword : row === 1 ? SecurityViewModel.newPassword
                                                                         : SecurityViewModel.repeatPassword;
    }
    function setText(row: int, text: string): void {
        if (row === 0)
            SecurityViewModel.currentPassword = text;
        else if (row === 1)
            SecurityViewModel.newPassword = text;
        else
            SecurityViewModel.repeatPassword = text;
    }

    implicitHeight: rows.implicitHeight

    ColumnLayout {
        id: rows
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: Responsive.responsiveHeight(1, 1.5)

        Repeater {
            model: 3
            delegate: GridLayout {
                id: passwordRow
                required property int index
                Layout.fillWidth: true
                columns: Responsive.isMobile ? 1 : 2
                rowSpacing: Responsive.responsiveSize * 0.4 / 2.5
                BaseText {
                    Layout.fillWidth: !Responsive.isMobile
                    text: root.labels[passwordRow.index]
                    textAlign: "start"
                }
                ObscuredTextFormField {
                    objectName: "passwordField" + passwordRow.index
                    Layout.fillWidth: Responsive.isMobile
                    Layout.preferredWidth: Responsive.isMobile ? -1 : Responsive.responsiveSize * 60
                    hintText: root.hints[passwordRow.index]
                    accessibleName: Translations.revision >= 0 ? Translations.tr(root.labels[passwordRow.index]) : ""
                    fillColor: KitColors.or(Theme.baseBackgroundColor, "transparent")
                    styleType: TextStyleTypes.MediumBody
                    prefixWidget: Item {
                        width: Responsive.responsiveSize * 7
                        height: Responsive.responsiveSize * 4
                        BaseIcon {
                            anchors.centerIn: parent
                            icon: "password"
                            size: Responsive.responsiveSize * 4
                            color: Theme.inactiveTextColor
                        }
                    }
                    // The model empties the fields on a tab change or after a change of password.
                    text: root.textOf(passwordRow.index)
                    onChanged: text => root.setText(passwordRow.index, text)
                    validator: function (value) {
                        const message = Translations.revision >= 0 ? SecurityViewModel.passwordError(passwordRow.index)
                                                                   : "";
                        return message === "" ? null : message;
                    }
                }
            }
        }
    }
}
