pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Security

// Third step of the two-factor set-up: the user types the key back; it must match the secret exactly.
DialogFrame {
    id: root

    titleData: [
        TwoFATitle {
            Layout.fillWidth: true
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.preferredWidth: root.contentWidth
            spacing: Responsive.sizedHeight(Responsive.Low)
            NotFittedText {
                Layout.fillWidth: true
                text: "account_security_otp_content_VERIFICATION_KEY_DESC"
                color: Theme.textColor
            }
            BaseText {
                Layout.fillWidth: true
                text: "account_security_otp_content_MANUAL_KEY"
                fontWeight: Font.Bold
                textAlign: "left"
            }
            CustomTextFormField {
                id: keyField
                objectName: "keyField"
                Layout.fillWidth: true
                hintText: "account_security_otp_content_VERIFICATION_KEY_HINT"
                autofocus: true
                onChanged: text => TwoFAViewModel.setManualKey(text)
            }
            OtpErrorRow {
                objectName: "keyError"
                Layout.fillWidth: true
                visible: TwoFAViewModel.keyError !== ""
                message: TwoFAViewModel.keyError
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "account_security_otp_content_VERIFICATION_KEY_WARNING"
                color: Theme.inactiveTextColor
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "backAction"
            text: "back_text"
            action: () => {
                if (DialogViewModel.isCompleted && root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            objectName: "nextAction"
            text: "stake_next"
            busyConfirm: true
            action: () => {
                if (TwoFAViewModel.checkSecret() === "" && root.route)
                    root.route.close(true);
            }
        }
    ]
}
