pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Widgets

// The coin badge that fades while hovered and opens the coin's details on click (`openCoinInfo(coin)`).
Item {
    id: root

    property var coin: null
    property var openCoinInfo: null
    readonly property bool isHovered: area.containsMouse

    implicitWidth: badge.implicitWidth
    implicitHeight: badge.implicitHeight

    AssetIconFullnameCode {
        id: badge
        anchors.fill: parent
        coin: root.coin
        opacity: root.isHovered ? 0.3 : 1
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }
    PressArea {
        id: area
        hoverEnabled: true
        clearsFocus: false
        name: badge.fullname !== "" ? badge.fullname : badge.code
        onActivated: KitActions.runWith(root.openCoinInfo, root.coin)
    }
}
