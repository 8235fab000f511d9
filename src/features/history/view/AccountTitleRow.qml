pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The title row of an account page: the page's picture tinted in the inactive text colour, the translated title
// and, with a close action, the close button at the row's far end.
RowLayout {
    id: root

    property string titleKey
    property string icon: ""
    property var closeAction: null

    spacing: 0

    BaseImage {
        visible: root.icon !== ""
        path: root.icon
        widthFactor: Responsive.isMobile ? 5.7 : 8.8
        color: Theme.inactiveTextColor
        Layout.rightMargin: Responsive.responsiveWidth(2, 3)
    }
    BaseText {
        objectName: "pageTitle"
        text: root.titleKey
        textStyleType: Responsive.isMobile ? TextStyleTypes.SmallDisplay : TextStyleTypes.MediumDisplay
        Accessible.role: Accessible.Heading
    }
    Item {
        visible: typeof root.closeAction === "function"
        Layout.fillWidth: true
    }
    BaseIconButton {
        visible: typeof root.closeAction === "function"
        icon: "close"
        accessibleName: "Close"
        sizeFactor: Responsive.isMobile ? 6 : 5
        iconColor: Theme.textColor
        pressedAction: typeof root.closeAction === "function" ? root.closeAction : null
    }
}
