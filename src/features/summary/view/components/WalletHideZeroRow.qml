pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// "Hide zero balances" with its check box. The owner keeps the flag: bind `value` to it and store the new value
// from `changeRequested`.
RowLayout {
    id: root

    property bool value: false
    signal changeRequested(bool value)

    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }

    spacing: Responsive.responsiveWidth(0.6)

    BaseText {
        text: "WALLET_HIDE_ZERO_BALANCE"
        textStyleType: TextStyleTypes.LargeLabel
        color: Theme.textColor
    }
    CustomCheckbox {
        id: box
        objectName: "hideZeroSwitch"
        accessibleName: root.translate("WALLET_HIDE_ZERO_BALANCE")
        value: root.value
        accept: function(newValue) {
            root.changeRequested(newValue)
            return true
        }
        // The box follows the owner's flag, also when it changes elsewhere.
        Binding {
            target: box
            property: "checked"
            value: root.value
        }
    }
}
