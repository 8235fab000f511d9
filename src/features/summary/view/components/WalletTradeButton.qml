pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Summary

// A coin's trade control: on desktop a coin with one trade option goes straight to it; otherwise a menu lists
// the pairs and quick-trade symbols. `customChild` replaces the default "TRADE_TAB_TRADE" label.
Item {
    id: root

    property string coinCode: ""
    property Component customChild: null
    // Draws nothing: the control lies over the owner's own child (the phone's amount cell) and takes its press.
    property bool cover: false
    readonly property alias options: tradeOptions.options
    readonly property bool tradeEnabled: tradeOptions.enabled
    readonly property bool single: tradeOptions.options.length === 1 && !Responsive.isMobile
    readonly property bool menuOpen: menu.opened

    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }
    function activate(): void {
        if (!root.tradeEnabled)
            return
        if (root.single)
            tradeOptions.chooseSingle(!Responsive.isMobile)
        else
            menu.open()
    }

    implicitWidth: root.cover ? 0 : content.implicitWidth
    implicitHeight: root.cover ? 0 : content.implicitHeight
    opacity: root.single || root.tradeEnabled ? 1 : 0.4

    WalletTradeOptions {
        id: tradeOptions
        coinCode: root.coinCode
    }

    // The two looks are built in place and one is shown: Qt 6.4 refuses a bound inline component that a Loader
    // builds inside another file's delegate (the asset rows), and the control went missing there.
    Item {
        id: content
        anchors.fill: parent
        visible: !root.cover
        implicitWidth: custom.active ? custom.implicitWidth : root.single ? singleButton.implicitWidth
                                                                           : menuLabel.implicitWidth
        implicitHeight: custom.active ? custom.implicitHeight : root.single ? singleButton.implicitHeight
                                                                             : menuLabel.implicitHeight
        Loader {
            id: custom
            anchors.fill: parent
            active: root.customChild !== null
            sourceComponent: root.customChild
        }
        DepositWithdrawButton {
            id: singleButton
            objectName: "tradeButton"
            anchors.fill: parent
            visible: !custom.active && root.single
            label: "TRADE_TAB_TRADE"
            iconPath: IconKeys.revision >= 0 ? IconKeys.named("walletTrade") : ""
            hoverColor: "transparent"
            tapAction: root.tradeEnabled ? () => root.activate() : null
        }
        // A plain row: a layout kept the picture's width from before it loaded, so the picture stood past the
        // control's right edge.
        Row {
            id: menuLabel
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            visible: !custom.active && !root.single
            // Lined up with the single-option button beside it, which keeps 7 px inside its frame.
            rightPadding: 7
            spacing: Responsive.responsiveWidth(0.8, 1.0)
            opacity: root.tradeEnabled ? 1 : 0.5
            BaseText {
                anchors.verticalCenter: parent.verticalCenter
                text: "TRADE_TAB_TRADE"
                capitalizeAll: true
                underline: true
                textStyleType: TextStyleTypes.LargeLabel
                color: Theme.highlightColor
            }
            BaseImage {
                id: menuIcon
                objectName: "tradeMenuIcon"
                anchors.verticalCenter: parent.verticalCenter
                path: IconKeys.revision >= 0 ? IconKeys.named("walletTrade") : ""
                heightFactor: Responsive.isMobile ? 0.9 : 2.0
                // A shipped drawing takes the text colour, so it shows on either theme.
                forceTextColor: menuIcon.kind === ImageKinds.AssetSvg
            }
        }
    }
    // The whole control takes the press: the default button has its own, the label and a custom child don't.
    PressArea {
        objectName: "tradePress"
        visible: root.cover || !(root.single && !root.customChild)
        enabled: root.tradeEnabled
        name: root.translate("TRADE_TAB_TRADE") + " " + root.coinCode.toUpperCase()
        role: root.single ? Accessible.Button : Accessible.ButtonMenu
        onActivated: root.activate()
    }
    Menu {
        id: menu
        objectName: "tradeMenu"
        y: root.height
        Repeater {
            model: tradeOptions.options
            delegate: MenuItem {
                id: entry
                required property string modelData
                text: entry.modelData
                icon.source: ImageKinds.sourceUrl(IconKeys.coin(tradeOptions.iconCoin(entry.modelData),
                                                                tradeOptions.iconLogo(entry.modelData)))
                icon.color: "transparent"
                Accessible.name: entry.modelData
                onTriggered: tradeOptions.choose(entry.modelData, !Responsive.isMobile)
            }
        }
    }
}
