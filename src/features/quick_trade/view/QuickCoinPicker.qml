pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.QuickTrade

// The coin menu of one amount card: the selectable coins, rebuilt whenever they change.
Item {
    id: root

    required property bool convert
    readonly property QuickTradeViewModel vm: QuickTradeViewModel
    readonly property string coinCode: root.convert ? root.vm.convertCode : root.vm.toCode
    readonly property var codes: root.vm.revision >= 0 ? root.vm.pickerCoins(root.convert) : []
    readonly property string key: root.codes.join(",") + "|" + root.coinCode

    implicitHeight: Math.max(Responsive.responsiveSize * 6, root.childrenRect.height)

    // A new menu for new entries: the menu reads its entries once.
    Repeater {
        model: [root.key]
        delegate: CustomDropdownMenu {
            required property string modelData
            width: root.width
            fixedWidth: root.width
            // Plain codes: each entry is its own label.
            entries: root.codes
            initialSelection: root.coinCode.toUpperCase()
            accessibleName: Translations.revision >= 0
                            ? Translations.tr(root.convert ? "CONVERT" : "to") + " " + Translations.tr("currency") : ""
            onSelected: entry => root.convert ? root.vm.updateConvertCoin(String(entry)) : root.vm.updateToCoin(String(entry))
        }
    }
}
