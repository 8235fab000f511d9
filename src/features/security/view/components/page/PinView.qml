pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Security

// The local PIN tab: the explanation, then either the notice that a PIN is set or the four obscured cells. A
// positioner, not a layout: the two parts swap when a PIN is set or reset and each is placed at once.
Column {
    id: root

    readonly property bool pinSet: SecurityViewModel.hasStoredPin

    topPadding: Responsive.sizedHeight(Responsive.LowMed)
    spacing: 0

    NotFittedText {
        width: root.width
        text: "Setup a PIN that can be used to safe guard your account. The PIN can be used for faster access to your account without having to login."
        translated: false
        textAlign: root.pinSet ? "center" : ""
        textStyleType: TextStyleTypes.MediumBody
        maxLines: 4
    }
    Item {
        width: 1
        height: Responsive.responsiveHeight(1.4, 2.8)
    }
    Column {
        objectName: "pinSet"
        visible: root.pinSet
        width: root.width
        topPadding: Responsive.responsiveHeight(3, 3)
        bottomPadding: Responsive.responsiveHeight(0, 3)
        spacing: Responsive.responsiveHeight(1.3, 1.3)
        BaseImage {
            anchors.horizontalCenter: parent.horizontalCenter
            path: IconKeys.named("quickTradeSuccessful")
            heightFactor: 7
            color: Theme.doneTextColor
        }
        BaseText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Your PIN has been set"
            translated: false
            fontWeight: Font.DemiBold
            textStyleType: TextStyleTypes.MediumBody
            Accessible.role: Accessible.StaticText
        }
    }
    Column {
        objectName: "pinEntry"
        visible: !root.pinSet
        width: root.width
        bottomPadding: Responsive.sizedHeight(Responsive.LowMed)
        spacing: Responsive.responsiveHeight(1.5, 2.5)
        NotFittedText {
            width: root.width
            text: "Enter a memorable 4 digit PIN below:"
            translated: false
            fontWeight: Font.Black
            textStyleType: TextStyleTypes.LargeBody
            maxLines: 4
        }
        CustomPinField {
            id: pinField
            objectName: "pinField"
            // A width of its own: the cells size themselves from the field's width.
            width: Math.min(root.width, pinField.length * 1.3 * Responsive.responsiveSize * pinField.sizeFactor / 2.5)
            length: 4
            obscured: true
            accessibleName: "PIN"
            sizeFactor: Responsive.isMobile ? 14 : 11
            text: SecurityViewModel.pinText
            onTextChanged: SecurityViewModel.pinText = pinField.text
        }
    }
}
