pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History

// The two-factor tab: while it is off a warning card, then the status card with its icon, title and description.
ColumnLayout {
    id: root

    property bool otpOn: false

    spacing: Responsive.responsiveHeight(1, 1.5)

    AccountContainer {
        objectName: "otpWarning"
        visible: !root.otpOn
        Layout.fillWidth: true
        color: Theme.errorColor
        NotFittedText {
            objectName: "otpWarningText"
            width: parent.width
            text: "account_security_otp_content_warning"
            color: Theme.onErrorColor
            replaceValues: [{ value: "account_security_otp_content_strongly_recommend", translate: true,
                              underline: true, style: { weight: 900 } }]
            maxLines: 5
        }
    }
    AccountContainer {
        objectName: "otpStatus"
        Layout.fillWidth: true
        horizontalPadding: Responsive.responsiveSize * (Responsive.isMobile ? 6 : 12) / 2.5
        verticalPadding: Responsive.responsiveSize * 4.5 / 2.5
        ColumnLayout {
            width: parent.width
            spacing: Responsive.responsiveHeight(0.6, 1)
            BaseImage {
                objectName: root.otpOn ? "otpOnIcon" : "otpOffIcon"
                Layout.alignment: Qt.AlignHCenter
                path: IconKeys.named(root.otpOn ? "quickTradeSuccessful" : "cancelCrossActive")
                widthFactor: Responsive.isMobile ? 7.7 : 5
                color: root.otpOn ? Theme.doneTextColor : Theme.errorTextColor
            }
            BaseText {
                Layout.alignment: Qt.AlignHCenter
                text: root.otpOn ? "account_security_otp_2FA_ENABLED" : "account_security_otp_2FA_DISABLED"
                capitalizeAll: true
                textStyleType: TextStyleTypes.LargeBody
                Accessible.role: Accessible.StaticText
            }
            NotFittedText {
                Layout.fillWidth: true
                text: root.otpOn ? "account_security_otp_2FA_ENABLED_DESC" : "account_security_otp_2FA_DISABLED_DESC"
                textAlign: "center"
                maxLines: 8
                textStyleType: Responsive.isMobile ? TextStyleTypes.LargeLabel : TextStyleTypes.SmallBody
            }
        }
    }
}
