pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Security

// The local PIN tab: the explanation, then either the notice that a PIN is set or the four obscured cells.
ColumnLayout {
    id: root

    readonly property bool pinSet: SecurityViewModel.hasStoredPin

    spacing: 0

    NotFittedText {
        Layout.fillWidth: true
        Layout.topMargin: Responsive.sizedHeight(Responsive.LowMed)
        text: "Setup a PIN that can be used to safe guard your account. The PIN can be used for faster access to your account without having to login."
        translated: false
        textAlign: root.pinSet ? "center" : ""
        textStyleType: TextStyleTypes.MediumBody
        maxLines: 4
    }
    Item {
        Layout.preferredHeight: Responsive.responsiveHeight(1.4, 2.8)
    }
    ColumnLayout {
        objectName: "pinSet"
        visible: root.pinSet
        Layout.fillWidth: true
        spacing: Responsive.responsiveHeight(1.3, 1.3)
        BaseImage {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Responsive.responsiveHeight(3, 3)
            path: IconKeys.named("quickTradeSuccessful")
            heightFactor: 7
            color: Theme.checksOkayDoneColor
        }
        BaseText {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: Responsive.responsiveHeight(0, 3)
            text: "Your PIN has been set"
            translated: false
            fontWeight: Font.DemiBold
            textStyleType: TextStyleTypes.MediumBody
            Accessible.role: Accessible.StaticText
        }
    }
    ColumnLayout {
        objectName: "pinEntry"
        visible: !root.pinSet
        Layout.fillWidth: true
        Layout.bottomMargin: Responsive.sizedHeight(Responsive.LowMed)
        spacing: Responsive.responsiveHeight(1.5, 2.5)
        NotFittedText {
            Layout.fillWidth: true
            text: "Enter a memorable 4 digit PIN below:"
            translated: false
            fontWeight: Font.Black
            textStyleType: TextStyleTypes.LargeBody
            maxLines: 4
        }
        CustomPinField {
            id: pinField
            objectName: "pinField"
            Layout.alignment: Qt.AlignLeft
            Layout.topMargin: Responsive.sizedHeight(Responsive.ExtremeLow)
            // A width of its own: the cells size themselves from the field's width.
            Layout.preferredWidth: pinField.length * 1.3 * Responsive.responsiveSize * pinField.sizeFactor / 2.5
            Layout.maximumWidth: root.width
            visible: !root.pinSet
            length: 4
            obscured: true
            accessibleName: "PIN"
            sizeFactor: Responsive.isMobile ? 14 : 11
            text: SecurityViewModel.pinText
            onTextChanged: SecurityViewModel.pinText = pinField.text
        }
    }
}
