pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Wallet

// One coin's page: its balance, the history link and the receive and send buttons.
ColumnLayout {
    id: root

    objectName: "currencyDetail"
    spacing: Responsive.responsiveHeight(1.2)
    WalletPageState { id: pageState }
    function label(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key, [pageState.selectedName]).toUpperCase() : ""
    }

    Item {
        Layout.fillWidth: true
        implicitHeight: walletIcon.implicitHeight
        BaseImage {
            id: walletIcon
            anchors.horizontalCenter: parent.horizontalCenter
            path: IconKeys.revision >= 0 ? IconKeys.named("bitcoinWalletIcon") : ""
            color: Theme.textColor
            heightFactor: Responsive.isMobile ? 14 : 18
        }
        AnimatedCloseButton {
            anchors.right: parent.right
        }
    }
    BaseText {
        text: "WALLET_TITLE"
        textAlign: "start"
        textStyleType: TextStyleTypes.LargeDisplay
    }
    CustomDivider { Layout.fillWidth: true; thickness: 1.0; customIndent: 0 }
    RowLayout {
        Layout.fillWidth: true
        BaseText {
            Layout.fillWidth: true
            text: "CURRENCY_BALANCE_TEXT"
            replaceValues: [{ value: pageState.selectedName, translate: false }]
            textAlign: "start"
            textStyleType: TextStyleTypes.SmallBody
        }
        BaseIconButton {
            objectName: "detailHistory"
            icon: "history"
            accessibleName: Translations.revision >= 0 ? Translations.tr("history") : "history"
            pressedAction: () => pageState.openHistory(!Responsive.isMobile, 0)
        }
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: Responsive.responsiveHeight(1)
        Layout.bottomMargin: Responsive.responsiveHeight(1)
        spacing: Responsive.responsiveWidth(1)
        BaseImage {
            path: IconKeys.revision >= 0 ? IconKeys.coin(pageState.selectedCode, pageState.selectedLogo) : ""
            isCoin: true
            heightFactor: Responsive.isMobile ? 5.4 : 12
            widthFactor: Responsive.isMobile ? 5.4 : 12
        }
        BaseText {
            objectName: "detailTotal"
            text: pageState.selectedTotalText
            translated: false
            textStyleType: TextStyleTypes.LargeDisplay
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Responsive.responsiveWidth(3)
        ActionButton {
            objectName: "detailDeposit"
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            fixedWidth: width
            heightFactor: Responsive.isMobile ? 8 : 9
            enabled: pageState.selectedAllowDeposit
            translated: false
            text: root.label("RECEIVE_CURRENCY")
            action: () => pageState.openSelectedTransfer(0)
        }
        ActionButton {
            objectName: "detailWithdraw"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            fixedWidth: width
            heightFactor: Responsive.isMobile ? 8 : 9
            enabled: pageState.selectedAllowWithdraw
            translated: false
            text: root.label("SEND_CURRENCY")
            action: () => pageState.openSelectedTransfer(1)
        }
    }
}
