pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.QuickTrade

// The trade button: enabled for a signed-in user with a live, valid quote that is not being fetched; it opens the
// quote confirmation.
ActionButton {
    id: root

    readonly property QuickTradeViewModel vm: QuickTradeViewModel
    readonly property bool tradeEnabled: root.vm.isTradeEnabled && !root.vm.isFetching && root.vm.isLoggedIn

    objectName: "quickTradeButton"
    enabled: root.tradeEnabled
    text: "QUICK_TRADE_COMPONENT_BUTTON"
    sizeFactors: Responsive.isMobile ? [44, 3] : [30, 6.8]
    borderRadius: 10
    isLoading: root.vm.confirming
    // On the highlight fill the label takes the theme's readable colour for it.
    textStyle: ({ color: root.tradeEnabled ? Theme.onHighlightColor : Theme.inactiveTextColor, letterSpacing: 0.6 })
    action: () => root.vm.openConfirm()
}
