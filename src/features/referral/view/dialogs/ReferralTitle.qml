pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A referral dialog's title: a picture beside the title text.
RowLayout {
    id: root

    property string picture
    property var pictureColor: undefined
    property string titleKey
    property bool bold: false

    spacing: Responsive.sizedWidth(Responsive.Low)

    BaseImage {
        Layout.preferredWidth: implicitWidth
        Layout.preferredHeight: implicitHeight
        Layout.alignment: Qt.AlignVCenter
        path: root.picture
        color: root.pictureColor
        heightFactor: Responsive.isMobile ? 6 : 8
    }
    NotFittedText {
        objectName: "titleText"
        Layout.fillWidth: true
        text: root.titleKey
        textAlign: "left"
        maxLines: 4
        fontWeight: root.bold ? Font.Bold : -1
        textStyleType: TextStyleTypes.MediumTitle
    }
}
