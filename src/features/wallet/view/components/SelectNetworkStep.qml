pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Wallet

// The network step of a transfer: the coin's networks to choose from, each by its label beside the icon of the
// coin of that code, and the warning to use the network the sender uses. A coin with one network has it chosen
// already: its selector shows it and can be neither opened nor cleared.
TransferStep {
    id: root

    // The coin's networks as network items ({network, label, icon, iconWidthFactor}), in the coin's order.
    property var networks: []
    // The chosen network's place among them; -1 for none.
    property int selectedIndex: -1
    property string choiceName: "networkChoice"
    readonly property bool locked: root.networks.length <= 1
    signal picked(int index, string network)
    signal cleared

    stepId: "network"
    titleKey: "select_network"

    WalletChoice {
        objectName: root.choiceName
        Layout.fillWidth: true
        accessibleName: Translations.revision >= 0 ? Translations.tr("select_network") : "select_network"
        items: root.networks.map(n => n.label)
        icons: root.networks.map(n => n.icon)
        iconWidthFactor: root.networks.length > 0 ? root.networks[0].iconWidthFactor : 2
        selectedIndex: root.selectedIndex
        boxEnabled: !root.locked
        clearable: !root.locked
        onPicked: index => root.picked(index, root.networks[index].network)
        onCleared: root.cleared()
    }
    StepWarning {
        key: "DEPOSIT_FORM_NETWORK_WARNING"
    }
}
