pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Wallet

// The close mark of a coin's page, which fades in a moment after the page opens. The keyboard may reach it sooner
// (a page opened by a key puts its focus here): while it shows the focus ring it is at full strength, however far
// the fade has come.
BaseIconButton {
    id: root

    // What a press does; without it the wallet goes back to its overview.
    property var closeCallback: null
    // How far the fade has come: 0 when made, 1 once faded in.
    property real fade: 0

    objectName: "closeDetail"
    opacity: root.focused && FocusHelpers.keyboardFocus ? 1 : root.fade
    icon: "close"
    accessibleName: Translations.revision >= 0 ? Translations.tr("CLOSE_TEXT") : "close"
    pressedAction: () => {
        if (typeof root.closeCallback === "function")
            root.closeCallback();
        else
            WalletViewModel.clearCoinSelection();
    }

    Behavior on fade {
        NumberAnimation { duration: 450 }
    }
    // Goes with the page: a page closed before it fires is left alone.
    Timer {
        interval: 200
        running: true
        onTriggered: root.fade = 1
    }
}
