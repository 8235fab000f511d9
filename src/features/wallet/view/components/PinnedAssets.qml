pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Wallet

// The pinned coins as chips; the chosen one stands out. A chip opens no tag warning.
Flow {
    id: root

    required property TransferScreenState state

    spacing: 6
    Repeater {
        model: root.state.pinnedCodes
        delegate: Button {
            id: chip
            required property string modelData
            readonly property bool selected: chip.modelData === root.state.coinCode
            objectName: "chip_" + chip.modelData
            text: chip.modelData
            flat: true
            Accessible.name: chip.modelData
            Accessible.checkable: true
            Accessible.checked: chip.selected
            // Return and Enter pick it as Space does, like the kit's own buttons.
            Keys.onReturnPressed: event => { event.accepted = true; chip.clicked(); }
            Keys.onEnterPressed: event => { event.accepted = true; chip.clicked(); }
            onClicked: root.state.selectPinned(chip.modelData)
            contentItem: Text {
                text: chip.modelData
                textFormat: Text.PlainText
                color: chip.selected ? KitColors.or(Theme.textColor, "white") : KitColors.or(Theme.inactiveTextColor, "grey")
            }
            background: Rectangle {
                radius: 5
                color: "transparent"
                border.width: chip.activeFocus ? 2 : 1
                border.color: chip.selected || chip.activeFocus ? KitColors.or(Theme.textColor, "white")
                                                                : KitColors.or(Theme.inactiveTextColor, "grey")
            }
        }
    }
}
