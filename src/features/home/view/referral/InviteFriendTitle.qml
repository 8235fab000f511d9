pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The shared title of the invite overlays: the refer icon, the title and a divider.
ColumnLayout {
    id: root

    required property string titleKey

    spacing: Responsive.responsiveSize

    BaseImage {
        Layout.alignment: Qt.AlignHCenter
        path: IconKeys.revision >= 0 ? IconKeys.named("referIcon") : ""
        color: Theme.textColor
        heightFactor: Responsive.isMobile ? 8.4 : 17
    }
    NotFittedText {
        objectName: "inviteTitle"
        Layout.fillWidth: true
        text: root.titleKey
        textAlign: "center"
        textStyleType: TextStyleTypes.LargeTitle
    }
    Rectangle {
        Layout.fillWidth: true
        height: 1.2
        color: KitColors.or(Theme.inactiveColor, "#9E9E9E")
    }
}
