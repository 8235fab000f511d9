pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The page title of the deposit, withdrawal and address book pages: icon and title.
RowLayout {
    id: root

    property string iconPath
    property string titleKey

    spacing: Responsive.sizedWidth(Responsive.ExtremeLow)
    BaseImage {
        Layout.preferredWidth: implicitWidth
        Layout.preferredHeight: implicitHeight
        path: root.iconPath
        color: Theme.textColor
        heightFactor: Responsive.isMobile ? 5.6 : 6.0
    }
    NotFittedText {
        Layout.fillWidth: true
        text: root.titleKey
        capitalize: true
        textAlign: "left"
        textStyleType: TextStyleTypes.SmallDisplay
        Accessible.role: Accessible.Heading
    }
}
