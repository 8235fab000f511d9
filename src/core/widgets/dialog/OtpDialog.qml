pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// The one-time-code dialog of a purpose (an OtpDialogTypes value). The code belongs to the purpose's owner view
// model; the error row follows the owner's error. Only the close mark closes it; its result is always empty.
DialogFrame {
    id: root

    // An OtpDialogTypes value (login 0 … apiKey 5).
    property int purpose: 0
    readonly property bool enabling: root.codeInput.enableStep
    readonly property OtpCodeInput codeInput: dashed.codeInput

    // The enable step's busy confirm: the dialog state is busy until the owner has answered the submitted code.
    property DialogCompleter pending: null

    function submitEnable(): void {
        const completer = DialogViewModel.createCompleter();
        DialogViewModel.setCompleter(completer);
        root.codeInput.submit();
        if (root.codeInput.loading)
            root.pending = completer;
        else
            completer.complete();
    }

    Connections {
        target: root.codeInput
        function onLoadingChanged() {
            if (root.codeInput.loading || !root.pending)
                return;
            const completer = root.pending;
            root.pending = null;
            completer.complete();
        }
    }

    titleData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
            BaseImage {
                objectName: "titleIcon"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: implicitWidth
                Layout.preferredHeight: implicitHeight
                path: IconKeys.revision >= 0 ? IconKeys.named(root.enabling ? "otpKeysIcon" : "otpCode") : ""
                color: Theme.textColor
                heightFactor: Responsive.isMobile ? 6 : 10
            }
            BaseText {
                objectName: "titleText"
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                text: root.enabling ? "account_security_otp_content_2FA_SETUP" : "otp_form_otp_title"
                textStyleType: TextStyleTypes.LargeTitle
            }
            CustomDivider {
                visible: !root.enabling
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                thickLight: true
            }
        }
    ]

    contentData: [
        // A positioner with its width from the frame: it makes room for the error row as soon as that shows.
        Column {
            id: contentColumn
            width: root.contentWidth
            Layout.preferredWidth: root.contentWidth
            Layout.preferredHeight: contentColumn.height
            spacing: Responsive.sizedHeight(Responsive.Low)
            NotFittedText {
                visible: root.enabling
                width: contentColumn.width
                text: "account_security_otp_content_INPUT_6_DIGIT"
                textAlign: "center"
                maxLines: 5
                color: Theme.inactiveTextColor
            }
            OtpDashedWidget {
                id: dashed
                objectName: "otpInput"
                width: contentColumn.width
                purpose: root.purpose
                topmost: root.route ? root.route.isTopmost : true
            }
            OtpErrorRow {
                objectName: "errorRow"
                width: contentColumn.width
                visible: root.codeInput.hasError
                message: root.codeInput.errorMessage
            }
            NotFittedText {
                visible: root.enabling
                width: contentColumn.width
                text: "account_security_otp_content_ADD_NEW_DESC"
                textAlign: "center"
            }
            NotFittedText {
                visible: !root.enabling
                width: contentColumn.width
                text: "otp_form_OTP_FORM_INFO"
                textAlign: "center"
                fontWeight: Font.Black
            }
            NotFittedText {
                visible: !root.enabling
                width: contentColumn.width
                text: "OTP_FORM_OTP_FORM_SUBNOTE_LINE_1"
                textAlign: "center"
                textStyleType: TextStyleTypes.SmallBody
            }
            NotFittedText {
                visible: !root.enabling
                width: contentColumn.width
                text: "OTP_FORM_OTP_FORM_SUBNOTE_LINE_2"
                textAlign: "center"
                textStyleType: TextStyleTypes.SmallBody
            }
        }
    ]

    actionData: [
        DialogAction {
            objectName: "backAction"
            visible: root.enabling
            text: "back_text"
            action: () => {
                if (DialogViewModel.isCompleted && root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            objectName: "enableAction"
            visible: root.enabling
            enabled: root.codeInput.code.length === 6
            busyConfirm: true
            text: "account_security_otp_form_button"
            action: () => root.submitEnable()
        }
    ]
}
