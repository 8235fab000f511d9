pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Security

// Second step of the two-factor set-up: scan the QR code or copy the key.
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
                text: "account_security_otp_content_SCAN_QR"
                textAlign: "center"
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Responsive.responsiveSize * 20
                Layout.preferredHeight: Responsive.responsiveSize * 20
                color: "white"
                QrCodeItem {
                    objectName: "qrCode"
                    anchors.fill: parent
                    text: TwoFAViewModel.otpAuthText
                }
            }
            CustomDivider {
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
            }
            BaseText {
                Layout.fillWidth: true
                text: "account_security_otp_content_MANUAL_KEY"
                textAlign: "left"
            }
            CopyableCode {
                objectName: "secretBox"
                Layout.fillWidth: true
                code: TwoFAViewModel.secret
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "account_security_otp_content_MANUAL_KEY_WARNING"
                color: "#ffffbb00"
                maxLines: 4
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
                if (root.route)
                    root.route.close(true);
            }
        }
    ]
}
