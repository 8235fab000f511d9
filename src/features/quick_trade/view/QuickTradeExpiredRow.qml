pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.QuickTrade

// Under the form once the quote has expired (and no error shows): a new quote for the spending amount.
RowLayout {
    id: root

    readonly property QuickTradeViewModel vm: QuickTradeViewModel

    visible: root.vm.isExpired && root.vm.errorMessage === ""
    spacing: Responsive.responsiveSize * (Responsive.isMobile ? 2.8 : 2.5)

    NotFittedText {
        objectName: "expiredText"
        Layout.fillWidth: true
        text: "QUICK_TRADE_QUOTE_EXPIRED_REQUOTE"
        textAlign: "end"
        maxLines: 4
        color: Theme.textColor
        textStyleType: TextStyleTypes.LargeLabel
    }
    ActionButton {
        objectName: "requoteButton"
        text: "requote"
        sizeFactors: Responsive.isMobile ? [24, 4.2] : [21, 6]
        borderRadius: 10
        color: Theme.highlightColor
        textStyleType: Responsive.isMobile ? TextStyleTypes.SmallBody : TextStyleTypes.LargeLabel
        isLoading: root.vm.requoting
        action: () => root.vm.requote()
    }
}
