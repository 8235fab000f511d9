pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The wallet's icon and title.
RowLayout {
    spacing: Responsive.responsiveWidth(1)
    BaseImage {
        Layout.alignment: Qt.AlignBottom
        path: IconKeys.revision >= 0 ? IconKeys.named("walletTab") : ""
        color: Theme.inactiveTextColor
        heightFactor: Responsive.isMobile ? 3 : 8
    }
    BaseText {
        Layout.alignment: Qt.AlignBottom
        text: "WALLET_TITLE"
        textStyleType: Responsive.isMobile ? TextStyleTypes.LargeTitle : TextStyleTypes.SmallDisplay
        Accessible.role: Accessible.Heading
    }
}
