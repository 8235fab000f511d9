pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Mirvex.Core

// Placeholder until the full screen lands; loads on its own so the wallet router can show it.
Item {
    id: root

    property string coin: ""

    Accessible.role: Accessible.Pane
    Accessible.name: root.title
    readonly property string title: "AddressesScreen"

    Label {
        anchors.centerIn: parent
        text: root.title + (root.coin.length > 0 ? " " + root.coin : "")
        textFormat: Text.PlainText
        color: Theme.textColor
    }
}
