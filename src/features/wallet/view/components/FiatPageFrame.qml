pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Wallet

// The frame of the national-currency receive and send pages: the title (desktop), the help link and the close
// button, then the card with the coin's balances and the page's content, and the action area under it. The
// Parlune edition shows only its notice in place of card and actions.
Flickable {
    id: root

    required property FiatTransferState fiat
    property bool deposit: true
    default property alias cardContent: content.data
    property alias actions: actionArea.data
    readonly property color textColor: KitColors.or(Theme.textColor, "white")
    readonly property color inactiveColor: KitColors.or(Theme.inactiveTextColor, "grey")
    function tr(key: string, values: var): string {
        return Translations.revision >= 0 ? Translations.tr(key, values) : key;
    }

    contentHeight: page.implicitHeight + 40
    implicitHeight: root.contentHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    Accessible.role: Accessible.Pane
    Accessible.name: root.tr(root.deposit ? "RECEIVE_CURRENCY" : "SEND_CURRENCY", [root.fiat.coinFullname])

    ColumnLayout {
        id: page
        x: 20
        y: 20
        width: root.width - 40
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            BaseImage {
                visible: !Responsive.isMobile
                Layout.preferredWidth: implicitWidth
                Layout.preferredHeight: implicitHeight
                path: IconKeys.revision >= 0 ? IconKeys.named(root.deposit ? "walletDeposit" : "walletWithdraw") : ""
                color: Theme.textColor
                heightFactor: 6.0
            }
            Text {
                objectName: "pageTitle"
                visible: !Responsive.isMobile
                Layout.fillWidth: true
                text: root.tr(root.deposit ? "RECEIVE_CURRENCY" : "SEND_CURRENCY", [root.fiat.coinFullname])
                textFormat: Text.PlainText
                color: root.textColor
                font.pixelSize: TextStyles.fontSize(TextStyleTypes.MediumDisplay, Responsive.windowWidth, Responsive.windowHeight)
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            WalletLink {
                objectName: "helpLink"
                Layout.alignment: Responsive.isMobile ? Qt.AlignLeft : Qt.AlignRight
                key: "need_help_text"
                capitalizeAll: true
                onActivated: root.fiat.openHelp()
            }
            Item {
                visible: Responsive.isMobile
                Layout.fillWidth: true
            }
            Button {
                id: closeButton
                objectName: "closeButton"
                flat: true
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: root.tr("BACK_TO_WALLET_PAGE", [])
                onClicked: root.fiat.backToWallet()
                contentItem: Text {
                    text: "✕"
                    color: root.textColor
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Item {}
                FocusMark {
                    target: closeButton
                }
            }
        }

        Rectangle {
            objectName: "underConstruction"
            visible: root.fiat.parlune
            Layout.fillWidth: true
            Layout.topMargin: Responsive.windowHeight * 0.15
            implicitHeight: notice.implicitHeight + 48
            color: KitColors.or(Theme.baseBackgroundColor, "black")
            Text {
                id: notice
                anchors.centerIn: parent
                width: parent.width - 48
                horizontalAlignment: Text.AlignHCenter
                text: root.tr("PAGE_UNDER_CONSTRUCTION", [])
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                color: root.textColor
                font.pixelSize: TextStyles.fontSize(TextStyleTypes.SmallDisplay, Responsive.windowWidth, Responsive.windowHeight)
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        Rectangle {
            objectName: "fiatCard"
            visible: !root.fiat.parlune
            Layout.fillWidth: true
            implicitHeight: card.implicitHeight + 32
            color: "transparent"
            border.color: KitColors.or(Theme.inactiveColor, "#444444")
            ColumnLayout {
                id: card
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 14
                RowLayout {
                    spacing: 12
                    BaseImage {
                        Layout.preferredWidth: implicitWidth
                        Layout.preferredHeight: implicitHeight
                        Layout.alignment: Qt.AlignTop
                        path: root.fiat.coinIcon
                        isCoin: true
                        heightFactor: 5
                    }
                    ColumnLayout {
                        spacing: 4
                        Text {
                            text: root.tr(root.deposit ? "RECEIVE_CURRENCY" : "SEND_CURRENCY", [root.fiat.coinFullname])
                            textFormat: Text.PlainText
                            color: root.textColor
                            font.pixelSize: TextStyles.fontSize(TextStyleTypes.MediumBody, Responsive.windowWidth, Responsive.windowHeight)
                        }
                        Text {
                            objectName: "totalText"
                            text: root.tr("TOTAL_BALANCE", [root.fiat.totalText, root.fiat.coinCode])
                            textFormat: Text.PlainText
                            color: root.inactiveColor
                        }
                        Text {
                            objectName: "availableText"
                            text: root.tr("AVAILABLE_BALANCE_TEXT", [root.fiat.coinFullname, root.fiat.availableText, root.fiat.coinCode])
                            textFormat: Text.PlainText
                            color: root.inactiveColor
                        }
                    }
                }
                ColumnLayout {
                    id: content
                    Layout.fillWidth: true
                    spacing: 14
                }
            }
        }
        RowLayout {
            id: actionArea
            objectName: "actionArea"
            visible: !root.fiat.parlune
            Layout.alignment: Qt.AlignHCenter
            spacing: 24
        }
    }
}
