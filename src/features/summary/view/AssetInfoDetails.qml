pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.ProTrade
import Mirvex.QuickTrade
import Mirvex.Summary

// A coin's information pane: its name with the favourite toggle, the way back and the balance, then its links,
// description and trade button beside its pair's live price details.
ColumnLayout {
    id: root

    readonly property SummaryViewModel summary: SummaryViewModel
    readonly property HomeViewModel home: HomeViewModel
    readonly property bool mobile: Responsive.isMobile
    readonly property alias info: coin

    objectName: "assetInfoDetails"
    spacing: Responsive.heightUnit * 2

    CoinInfoModel {
        id: coin
        coinCode: root.summary.selectedCoinCode
        stream: HomeStreamViewModel
    }

    // --- title row
    RowLayout {
        Layout.fillWidth: true
        spacing: Responsive.responsiveWidth(1.5)
        BaseImage {
            widthFactor: root.mobile ? 8 : 5
            isCoin: true
            path: IconKeys.coin(coin.coinCode, coin.logo)
        }
        BaseText {
            objectName: "coinTitle"
            text: coin.fullname + " (" + coin.upperCode + ")"
            translated: false
            textStyleType: TextStyleTypes.LargeTitle
        }
        Item { Layout.fillWidth: true }
        RowLayout {
            objectName: "favouriteToggle"
            visible: coin.hasBasePair
            spacing: Responsive.responsiveWidth(0.5)
            readonly property bool faved: coin.isFavourite(root.home.favedPairs)
            BaseText {
                text: "ADD_TO_FAVOURITES"
                textStyleType: TextStyleTypes.SmallBody
                clickAction: () => root.home.switchPairFav(coin.coinPairCode)
            }
            BaseIconButton {
                icon: parent.faved ? "star" : "star_border"
                iconColor: parent.faved ? "#f5c518" : Theme.inactiveColor
                accessibleName: Translations.revision >= 0 ? Translations.tr("ADD_TO_FAVOURITES") : ""
                pressedAction: () => root.home.switchPairFav(coin.coinPairCode)
            }
        }
    }

    // --- back row
    RowLayout {
        Layout.fillWidth: true
        GoBackText {}
        Item { Layout.fillWidth: true }
        BaseImage {
            path: "images/app-icon-mobile-wallet-filled.svg"
            widthFactor: 2.5
            color: Theme.textColor
        }
        BaseText {
            objectName: "coinBalance"
            text: (Translations.revision >= 0 ? Translations.tr("BALANCE_TEXT") : "") + ": " + coin.balanceText
            translated: false
            textStyleType: TextStyleTypes.SmallBody
        }
        BaseText {
            text: "open_wallet"
            prefix: "("
            color: Theme.highlightColor
            textStyleType: TextStyleTypes.SmallBody
            clickAction: () => SummaryNavigation.openWallet(!Responsive.isMobile)
        }
        BaseText {
            text: ")"
            translated: false
            color: Theme.highlightColor
            textStyleType: TextStyleTypes.SmallBody
        }
    }

    // --- the card
    // The info part beside (desktop) or above (mobile) the detail part, both of one height on desktop.
    Grid {
        id: card
        objectName: "assetInfoCard"
        Layout.fillWidth: true
        columns: root.mobile ? 1 : 2
        readonly property real rowHeight: root.mobile ? -1 : Math.max(infoPart.implicitHeight, detailPart.implicitHeight)
        Rectangle {
            id: infoPart
            width: root.mobile ? card.width : card.width * 4 / 9
            height: card.rowHeight > 0 ? card.rowHeight : implicitHeight
            implicitHeight: infoColumn.implicitHeight + Responsive.responsiveWidth(4)
            color: KitColors.or(Theme.sidebarPopupColor, Theme.isLight ? "#f4f5f7" : "#1c1e22")
            radius: 6
            ColumnLayout {
                id: infoColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: Responsive.responsiveWidth(2)
                spacing: Responsive.heightUnit * 1.5
                RowLayout {
                    objectName: "coinLinks"
                    visible: coin.website !== "" || coin.explorer !== ""
                    spacing: Responsive.responsiveWidth(1)
                    BaseText {
                        objectName: "websiteLink"
                        visible: coin.website !== "" || coin.explorer === ""
                        text: "WEBSITE"
                        textStyleType: TextStyleTypes.SmallBody
                        clickAction: () => SummaryLinks.openCoinLink(coin.website)
                    }
                    Rectangle {
                        visible: coin.explorer !== ""
                        implicitWidth: 1
                        implicitHeight: Responsive.heightUnit * 2.5
                        color: KitColors.or(Theme.highlightColor, "#3d8bfd")
                    }
                    BaseText {
                        objectName: "explorerLink"
                        visible: coin.explorer !== ""
                        text: "EXPLORER"
                        textStyleType: TextStyleTypes.SmallBody
                        clickAction: () => SummaryLinks.openCoinLink(coin.explorer)
                    }
                }
                NotFittedText {
                    Layout.fillWidth: true
                    text: "ABOUT_ASSET_INFO"
                    replaceValues: [{ value: coin.fullname, translate: false }, { value: coin.upperCode, translate: false }]
                    textAlign: "start"
                    fontWeight: 600
                    textStyleType: TextStyleTypes.LargeBody
                }
                NotFittedText {
                    objectName: "noDescription"
                    visible: !coin.hasDescription
                    Layout.fillWidth: true
                    text: "NO_DESCRIPTION_ASSET"
                    textAlign: "start"
                    textStyleType: TextStyleTypes.SmallBody
                }
                HtmlView {
                    objectName: "coinDescription"
                    visible: coin.hasDescription
                    Layout.fillWidth: true
                    html: coin.description
                    textColor: KitColors.or(Theme.inactiveTextColor, "grey")
                    linkColor: KitColors.or(Theme.highlightColor, "#3d8bfd")
                }
                Rectangle {
                    id: tradeButton
                    objectName: "coinTradeButton"
                    Layout.fillWidth: true
                    implicitHeight: tradeLabel.implicitHeight + Responsive.heightUnit * 2.4
                    radius: 5
                    color: KitColors.or(Theme.highlightColor, "#3d8bfd")
                    BaseText {
                        id: tradeLabel
                        anchors.centerIn: parent
                        text: coin.tradeLabelKey
                        replaceValues: [{ value: coin.tradePlaceholder, translate: false }]
                        fontWeight: Font.Light
                        textStyleType: TextStyleTypes.MediumBody
                        color: "white"
                    }
                    PressArea {
                        name: tradeLabel.readText
                        onActivated: {
                            if (coin.tradesByQuickTrade)
                                SummaryNavigation.openQuickTrade(coin.quickTradeSymbol, !Responsive.isMobile);
                            else if (coin.coinPairId >= 0)
                                root.home.selectPairHelper(coin.coinPairId, coin.coinPairCode, !Responsive.isMobile);
                        }
                    }
                }
            }
        }
        Item {
            id: detailPart
            width: root.mobile ? card.width : card.width * 5 / 9
            height: card.rowHeight > 0 ? card.rowHeight : implicitHeight
            implicitHeight: detail.implicitHeight + Responsive.responsiveWidth(4)
            ColumnLayout {
                id: detail
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: Responsive.responsiveWidth(2)
                spacing: Responsive.heightUnit
                BaseText {
                    Layout.alignment: Qt.AlignRight
                    visible: coin.hasCoin
                    text: coin.tradePlaceholder
                    translated: false
                    textStyleType: TextStyleTypes.MediumBody
                }
                QuickTradeDetailColumn {
                    visible: coin.hasCoin
                    Layout.fillWidth: true
                    coinCode: coin.coinCode
                    quoteCode: "USDT"
                }
            }
        }
    }
}
