pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Wallet

// "Back to my wallet": the "BACK" part is the link; it returns to the wallet overview with no coin selected.
BaseText {
    id: root

    property string customText: ""
    property bool showArrow: false

    objectName: "backToWallet"
    text: root.customText !== "" ? root.customText : "BACK_TO_MY_WALLET"
    textAlign: "start"
    textStyleType: TextStyleTypes.SmallBody
    replaceValues: [{ value: (root.showArrow ? "< " : "") + (Translations.revision >= 0 ? Translations.tr("BACK") : ""),
                      translate: false, color: Theme.highlightColor, underline: true,
                      onTap: () => pageState.backToWallet() }]
    clickAction: () => pageState.backToWallet()
    // Read once, as the button below.
    Accessible.ignored: true

    // The whole line is the control for the keyboard and for screen readers: a Tab stop, read as a button.
    PressArea {
        objectName: "backToWalletPress"
        name: root.readText
        markRadius: 2
        onActivated: pageState.backToWallet()
    }

    WalletPageState { id: pageState }
}
