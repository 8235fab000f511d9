pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Security

// First step of the two-factor set-up: get an authenticator app. PROCEED asks for a new secret (the route's
// confirm work) and closes with true whatever came back.
DialogFrame {
    id: root


    titleData: [
        TwoFATitle {
            Layout.fillWidth: true
            divider: true
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.preferredWidth: root.contentWidth
            spacing: Responsive.sizedHeight(Responsive.Low)
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: Responsive.sizedWidth(Responsive.ExtremeLow)
                BaseText {
                    text: "account_security_otp_content_DOWNLOAD_AND_INSTALL"
                    textStyleType: TextStyleTypes.MediumBody
                }
                BaseText {
                    text: "account_security_otp_content_GOOGLE_AUTHENTICATOR"
                    fontWeight: Font.Bold
                    textStyleType: TextStyleTypes.MediumBody
                }
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: Responsive.sizedWidth(Responsive.Low)
                AppStoreButton {
                    objectName: "googlePlayButton"
                    storeType: 0
                    address: AuthenticatorStores.googlePlay
                }
                AppStoreButton {
                    objectName: "appStoreButton"
                    storeType: 1
                    address: AuthenticatorStores.appStore
                }
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "account_security_otp_content_GOOGLE_AUTH_DESC"
                textAlign: "center"
                maxLines: 8
            }
            CustomDivider {
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "account_security_otp_content_UNINSTALL_WARNING"
                color: "#ffffbb00"
                maxLines: 4
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "account_security_otp_content_HELP_DESC"
                textAlign: "center"
                maxLines: 8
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
            id: proceed
            objectName: "proceedAction"
            text: "PROCEED"
            busyConfirm: true
            action: () => {
                if (root.route)
                    root.route.confirm(true);
            }
        }
    ]
}
