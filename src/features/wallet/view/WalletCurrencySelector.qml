pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Wallet

// The header coin with arrows to its catalogue neighbours, its balance and value, and its receive and send
// buttons; placeholders until there is a header coin.
ColumnLayout {
    id: root

    spacing: Responsive.responsiveHeight(0.8)
    WalletPageState { id: pageState }
    function label(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key, [pageState.headerName]).toUpperCase() : ""
    }

    ShimmeredWidget {
        visible: !pageState.headerReady
        Layout.fillWidth: true
        heightFactor: 8
    }
    RowLayout {
        visible: pageState.headerReady
        Layout.fillWidth: true
        BaseIconButton {
            objectName: "previousCoin"
            visible: pageState.canGoBack
            icon: "arrow_back_ios"
            accessibleName: "previous coin"
            pressedAction: () => WalletViewModel.assignNeighborCoin(false)
        }
        Item { Layout.fillWidth: true }
        BaseImage {
            path: IconKeys.revision >= 0 ? IconKeys.coin(pageState.headerCode, pageState.headerLogo) : ""
            isCoin: true
            widthFactor: 6
            heightFactor: 6
        }
        ColumnLayout {
            BaseText {
                objectName: "headerBalance"
                text: pageState.headerBalanceText
                translated: false
                textStyleType: TextStyleTypes.SmallDisplay
            }
            BaseText {
                visible: pageState.headerNativeText !== ""
                text: pageState.headerNativeText
                translated: false
                textStyleType: TextStyleTypes.MediumBody
            }
        }
        Item { Layout.fillWidth: true }
        BaseIconButton {
            objectName: "nextCoin"
            visible: pageState.canGoForward
            icon: "arrow_forward_ios"
            accessibleName: "next coin"
            pressedAction: () => WalletViewModel.assignNeighborCoin(true)
        }
    }
    RowLayout {
        Layout.fillWidth: true
        ShimmeredWidget { visible: !pageState.headerReady; Layout.fillWidth: true; heightFactor: 6 }
        ShimmeredWidget { visible: !pageState.headerReady; Layout.fillWidth: true; heightFactor: 6 }
        ActionButton {
            objectName: "headerDeposit"
            visible: pageState.headerReady && pageState.headerAllowDeposit
            Layout.fillWidth: true
            Layout.preferredWidth: 12
            fixedWidth: width
            borderRadius: 2
            translated: false
            text: root.label("RECEIVE_CURRENCY")
            action: () => pageState.openHeaderTransfer(0)
        }
        Item { Layout.fillWidth: true; Layout.preferredWidth: 1 }
        ActionButton {
            objectName: "headerWithdraw"
            visible: pageState.headerReady && pageState.headerAllowWithdraw
            Layout.fillWidth: true
            Layout.preferredWidth: 12
            fixedWidth: width
            borderRadius: 2
            translated: false
            text: root.label("SEND_CURRENCY")
            action: () => pageState.openHeaderTransfer(1)
        }
    }
}
