pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The warning icon and an error message in the error colour; an empty message reads "Invalid OTP Code".
RowLayout {
    id: root

    property string message
    property real widthFactor: 3

    spacing: Responsive.responsiveWidth(1.5, 1)
    // Screen readers announce the message as an alert.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: errorText.text

    BaseImage {
        objectName: "warningIcon"
        Layout.alignment: Qt.AlignVCenter
        Layout.preferredWidth: implicitWidth
        Layout.preferredHeight: implicitHeight
        path: IconKeys.revision >= 0 ? IconKeys.named("redWarning") : ""
        widthFactor: root.widthFactor
    }
    NotFittedText {
        id: errorText
        objectName: "errorText"
        Layout.fillWidth: true
        text: root.message !== "" ? root.message : "Invalid OTP Code"
        translated: false
        color: Theme.errorTextColor
        fontWeight: Font.Bold
        maxLines: 8
        textAlign: "left"
        textStyleType: Responsive.isMobile ? TextStyleTypes.LargeLabel : TextStyleTypes.SmallBody
    }
}
