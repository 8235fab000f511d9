pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Summary
import Mirvex.Wallet

// The asset list card: "balances" with the search button, or the search row; hide-zero and the dust link; the
// column titles and one row per coin. A guest sees the sign-in prompt.
Rectangle {
    id: root

    property real padding: Responsive.responsiveWidth(2)
    readonly property bool desktopCells: !Responsive.isMobile
    readonly property var flexes: root.desktopCells ? [4, 5, 5, 2] : [11, 11]
    readonly property real flexSum: root.flexes.reduce((a, b) => a + b, 0)
    readonly property alias model: assets

    function cellWidth(index: int): real {
        return (column.width) * root.flexes[index] / root.flexSum
    }
    readonly property var cellWidths: root.flexes.map(f => column.width * f / root.flexSum)

    color: KitColors.or(Theme.sidebarPopupColor, "#1d1d1d")
    implicitHeight: HomeViewModel.isLoggedIn ? column.implicitHeight + 2 * root.padding : prompt.implicitHeight

    WalletAssetListModel {
        id: assets
        searchText: searchRow.text
    }

    NonLoggedInView {
        id: prompt
        visible: !HomeViewModel.isLoggedIn
        anchors.left: parent.left
        anchors.right: parent.right
    }

    ColumnLayout {
        id: column
        visible: HomeViewModel.isLoggedIn
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        spacing: Responsive.responsiveHeight(0.6)

        RowLayout {
            visible: !WalletViewModel.showSearchBox
            Layout.fillWidth: true
            BaseText {
                Layout.fillWidth: true
                text: "balances"
                textAlign: "start"
                fontWeight: Font.Bold
                textStyleType: TextStyleTypes.MediumBody
            }
            BaseIconButton {
                objectName: "openSearch"
                icon: "search"
                iconColor: Theme.highlightColor
                accessibleName: Translations.revision >= 0 ? Translations.tr("search_txt") : "search"
                pressedAction: () => {
                    WalletViewModel.showSearchBox = true
                    searchRow.focusField()
                }
            }
        }
        WalletSearchRow {
            id: searchRow
            visible: WalletViewModel.showSearchBox
            Layout.fillWidth: true
            closeAction: () => { WalletViewModel.showSearchBox = false }
            Connections {
                target: WalletViewModel
                function onChanged() {
                    if (!WalletViewModel.showSearchBox && searchRow.text !== "")
                        searchRow.clear()
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            WalletHideZeroRow {
                value: WalletViewModel.hideZeroBalances
                onChangeRequested: value => { WalletViewModel.hideZeroBalances = value }
            }
            Item { Layout.fillWidth: true }
            Row {
                spacing: Responsive.responsiveWidth(0.4)
                BaseTextButton {
                    objectName: "dustLink"
                    text: "WALLET_DUSTER"
                    underline: true
                    color: Theme.highlightColor
                    textStyleType: Responsive.isMobile ? TextStyleTypes.SmallBody : TextStyleTypes.LargeLabel
                    pressedAction: () => {
                        pageState.openOperation(3)
                        pageState.openWallet(!Responsive.isMobile)
                    }
                    HoverHandler { id: dustHover }
                    ToolTip.visible: dustHover.hovered
                    ToolTip.text: Translations.revision >= 0 ? Translations.tr("WALLET_DUSTER_TOOLTIP") : ""
                }
                BaseImage {
                    path: IconKeys.revision >= 0 ? IconKeys.named("questionMark") : ""
                    heightFactor: 2.4
                    color: Theme.highlightColor
                }
            }
        }
        WalletPageState { id: pageState }

        // Column titles.
        Row {
            Layout.fillWidth: true
            Repeater {
                model: root.desktopCells ? ["currency", "AMOUNT", "DEPOSIT_WITHDRAW", "TRADE_TAB_TRADE"]
                                         : ["ASSET_TXT", "balance_est_native"]
                delegate: BaseText {
                    required property string modelData
                    required property int index
                    width: root.cellWidth(index)
                    text: modelData
                    replaceValues: modelData === "balance_est_native" ? [{ value: pageState.nativeCurrency, translate: false }] : []
                    textAlign: index === root.flexes.length - 1 ? "end" : "start"
                    fontWeight: Font.Black
                    textStyleType: TextStyleTypes.SmallBody
                }
            }
        }
        CustomDivider {
            Layout.fillWidth: true
            thickness: 0.8
            color: KitColors.alpha(Theme.textColor, 0.8)
            customIndent: 0
        }
        Repeater {
            objectName: "assetRows"
            model: assets
            delegate: WalletAssetItem {
                Layout.fillWidth: true
                cellWidths: root.cellWidths
                desktopCells: root.desktopCells
                onDetailRequested: row => assets.openDetail(row)
                onTransferRequested: (row, operation) => assets.openTransfer(row, operation)
            }
        }
    }
}
