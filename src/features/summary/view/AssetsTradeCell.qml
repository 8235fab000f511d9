import QtQuick
import Mirvex.Summary

// An asset row's trade control with the "Buy/Sell" look. Its look is a component of this file, which the trade
// control builds in its own context.
Item {
    id: root

    property string coinCode: ""

    implicitWidth: trade.implicitWidth
    implicitHeight: trade.implicitHeight

    WalletTradeButton {
        id: trade
        anchors.right: parent.right
        coinCode: root.coinCode
        customChild: Component {
            AssetsBuySellLook {}
        }
    }
}
