pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Wallet

// An entry of the book, or the entry being added: asset, network, address and, where there is one, the tag.
ColumnLayout {
    id: root

    // A book entry as the page lists it; empty for the entry being added.
    property var entry: ({})
    readonly property bool hasEntry: root.entry && root.entry.currency !== undefined
    readonly property string currency: root.hasEntry ? root.entry.currency : AddressBookViewModel.newCoinCode
    readonly property string network: helper.networkLabel(root.hasEntry ? root.entry.network : AddressBookViewModel.newNetwork)
    readonly property string address: root.hasEntry && root.entry.address.length > 0 ? root.entry.address
                                                                                     : AddressBookViewModel.newAddress
    readonly property string tag: root.hasEntry ? (root.entry.tag || "") : AddressBookViewModel.savedTag

    spacing: 6
    TransferScreenState {
        id: helper
    }
    Repeater {
        model: [
            { key: "address_name_address_asset", value: root.currency.toUpperCase() },
            { key: "address_name_address_network", value: root.network.toUpperCase() },
            { key: "address_name_address_address", value: root.address },
            { key: "address_name_address_tag", value: root.tag }
        ]
        delegate: Text {
            required property var modelData
            required property int index
            Layout.fillWidth: true
            visible: index < 3 || root.tag.length > 0 || AddressBookViewModel.isTagActive
            text: (Translations.revision >= 0 ? Translations.tr(modelData.key) : "") + ": " + modelData.value
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            color: KitColors.or(Theme.textColor, "white")
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
