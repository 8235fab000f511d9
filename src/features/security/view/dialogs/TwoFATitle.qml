pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The title of the two-factor set-up steps: the keys icon and the set-up heading.
ColumnLayout {
    id: root

    property bool divider: false

    spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
    BaseImage {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: implicitWidth
        Layout.preferredHeight: implicitHeight
        path: IconKeys.revision >= 0 ? IconKeys.named("otpKeysIcon") : ""
        color: Theme.textColor
        heightFactor: Responsive.isMobile ? 6 : 10
    }
    BaseText {
        objectName: "titleText"
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        text: "account_security_otp_content_2FA_SETUP"
        textStyleType: TextStyleTypes.LargeTitle
    }
    CustomDivider {
        visible: root.divider
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        thickLight: true
    }
}
