pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Security

// The e-mailed code, and the authenticator's code while two-factor authentication is on, that confirm an API key
// change or the account deletion. The button runs the request (the route's confirm work) and closes.
DialogFrame {
    id: root

    readonly property bool withOtp: SecurityViewModel.otpEnabled
    readonly property bool complete: SecurityViewModel.emailCode !== ""
                                     && (!root.withOtp || SecurityViewModel.otpCode.length === 6)

    titleData: [
        DialogTitleRow {
            Layout.fillWidth: true
            icon: "emailCode"
            text: "EMAIL_CODE_FORM_TITLE"
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.preferredWidth: root.contentWidth
            spacing: Responsive.sizedHeight(Responsive.Low)
            NotFittedText {
                Layout.fillWidth: true
                text: "EMAIL_CODE_FORM_FORM_TITLE"
                maxLines: 4
            }
            BaseText {
                objectName: "emailLine"
                Layout.fillWidth: true
                text: Translations.revision >= 0 ? Translations.tr("EMAIL_CODE_FORM_LABEL") + " - " + SecurityViewModel.userEmail : ""
                translated: false
                textAlign: "left"
            }
            CustomTextFormField {
                objectName: "emailCodeField"
                Layout.fillWidth: true
                hintText: "EMAIL_CODE_FORM_PLACEHOLDER"
                autofocus: true
                onChanged: text => SecurityViewModel.emailCode = text
            }
            BaseText {
                visible: root.withOtp
                Layout.fillWidth: true
                text: "EMAIL_CODE_FORM_OTP_LABEL"
                textAlign: "left"
            }
            OtpDashedWidget {
                objectName: "otpInput"
                visible: root.withOtp
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                purpose: 5
                topmost: root.route ? root.route.isTopmost : true
            }
        }
    ]
    actionData: [
        DialogAction {
            id: sendAction
            objectName: "sendAction"
            text: Translations.revision >= 0 ? Translations.tr("EMAIL_CODE_FORM_BUTTON").toUpperCase() : ""
            translated: false
            enabled: root.complete
            busy: root.route ? root.route.confirming : false
            action: () => {
                if (root.route && DialogViewModel.isCompleted)
                    root.route.confirm(true);
            }
        }
    ]
}
