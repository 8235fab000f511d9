pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.ProTrade

// The top bar's refresh of the order book: the icon turns while the book is resubscribed and a little after;
// the button takes no press meanwhile.
Rectangle {
    id: root
    objectName: "topBarRefresh"

    readonly property TopBarRefresh refresh: refresh

    color: "transparent"
    border.width: 1.3
    border.color: KitColors.or(Theme.sidebarPopupColor, "transparent")
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label.text

    TopBarRefresh {
        id: refresh
    }

    function press() {
        if (!refresh.turning)
            refresh.press();
    }
    Accessible.onPressAction: root.press()
    Keys.onReturnPressed: root.press()
    Keys.onEnterPressed: root.press()
    Keys.onSpacePressed: root.press()

    TapHandler {
        enabled: !refresh.turning
        onTapped: root.press()
    }
    HoverHandler {
        id: hover
        cursorShape: refresh.turning ? Qt.ArrowCursor : Qt.PointingHandCursor
    }
    Rectangle {
        anchors.fill: parent
        color: Qt.alpha(KitColors.or(Theme.textColor, "#FFFFFF"), hover.hovered || root.activeFocus ? 0.08 : 0)
    }

    RowLayout {
        anchors.centerIn: parent
        spacing: Responsive.responsiveSize * 0.5
        BaseIcon {
            id: icon
            icon: "refresh"
            size: Responsive.responsiveSize * 4
            color: Theme.textColor
            // A full turn every 700 ms while turning; it stops where it stands.
            RotationAnimator on rotation {
                running: refresh.turning
                from: icon.rotation % 360
                to: icon.rotation % 360 + 360
                duration: 700
                loops: Animation.Infinite
            }
        }
        Text {
            id: label
            text: Translations.revision >= 0 ? Translations.tr("refresh") : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            Layout.maximumWidth: root.width - icon.width - Responsive.responsiveSize * 2
            color: KitColors.or(Theme.textColor, "#FFFFFF")
            font: TextStyles.font(TextStyleTypes.SmallLabel, Responsive.windowWidth, Responsive.windowHeight)
        }
    }
}
