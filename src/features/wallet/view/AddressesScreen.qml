pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Wallet

// The address book page: what the book is for, the way to add an entry, and the entries 20 a page with their
// remove links. The wallet page loads the book when it opens; this page shows what is loaded.
Flickable {
    id: root

    property string coin: ""
    readonly property color textColor: KitColors.or(Theme.textColor, "white")
    readonly property color inactive: KitColors.or(Theme.inactiveTextColor, "grey")
    readonly property var columns: [
        { key: "address_name", flex: 50 },
        { key: "address_assets", flex: 60 },
        { key: "address_network", flex: 50 },
        { key: "address_address", flex: 190 },
        { key: "address_date_added", flex: 40 },
        { key: "address_remove", flex: 40 }
    ]
    function tr(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key;
    }
    function cell(entry: var, column: int): string {
        switch (column) {
        case 0: return entry.label.length > 0 ? entry.label : "-";
        case 1: return entry.currency.length > 0 ? entry.currency.toUpperCase() : "-";
        case 2: return flowState.networkLabel(entry.network) || "-";
        case 3: return entry.address.length > 0 ? entry.address + (entry.tag.length > 0 ? ":" + entry.tag : "") : "-";
        case 4: return entry.date.length > 0 ? entry.date : "-";
        }
        return "";
    }

    objectName: "addressesScreen"
    contentHeight: page.implicitHeight + 40
    // The wallet page scrolls and sizes its sub-screen by this.
    implicitHeight: root.contentHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    Accessible.role: Accessible.Pane
    Accessible.name: root.tr("address_addresses")
    // Leaving the page forgets a half-made entry.
    Component.onDestruction: AddressBookViewModel.newAddressFlowClear()

    TransferScreenState {
        id: flowState
    }

    ColumnLayout {
        id: page
        x: 20
        y: 20
        width: root.width - 40
        spacing: 16

        TransferPageTitle {
            Layout.fillWidth: true
            iconPath: IconKeys.revision >= 0 ? IconKeys.named("walletTab") : ""
            titleKey: "address_addresses"
        }
        RowLayout {
            Layout.fillWidth: true
            WalletLink {
                objectName: "backLink"
                key: "BACK_TO_WALLET_PAGE"
                onActivated: flowState.backToWallet()
            }
            Item {
                Layout.fillWidth: true
            }
            WalletLink {
                objectName: "helpLink"
                key: "need_help_text"
                capitalizeAll: true
                onActivated: flowState.openHelp()
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: card.implicitHeight + 32
            radius: 5
            color: "transparent"
            border.color: KitColors.or(Theme.inactiveColor, "#444444")
            ColumnLayout {
                id: card
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 12
                Text {
                    text: root.tr("address_content_title")
                    textFormat: Text.PlainText
                    font.weight: 600
                    font.pixelSize: TextStyles.fontSize(TextStyleTypes.LargeBody, Responsive.windowWidth, Responsive.windowHeight)
                    color: root.textColor
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Repeater {
                    model: ["address_content_description_1", "address_content_description_2"]
                    delegate: Text {
                        required property string modelData
                        Layout.fillWidth: true
                        text: root.tr(modelData)
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        maximumLineCount: 4
                        color: root.inactive
                    }
                }
                WalletLink {
                    objectName: "addAddressLink"
                    key: "address_add_address"
                    onActivated: AddressBookActions.addAddress()
                }
                // The table: header, one row per entry of the page, the pager.
                RowLayout {
                    objectName: "tableHeader"
                    Layout.fillWidth: true
                    Repeater {
                        model: root.columns
                        delegate: Text {
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.preferredWidth: modelData.flex
                            text: root.tr(modelData.key)
                            textFormat: Text.PlainText
                            font.bold: true
                            color: root.inactive
                            Accessible.role: Accessible.ColumnHeader
                            Accessible.name: text
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    color: root.inactive
                }
                Text {
                    visible: !AddressBookViewModel.loaded
                    text: "…"
                    color: root.inactive
                }
                ColumnLayout {
                    objectName: "emptyView"
                    visible: AddressBookViewModel.loaded && AddressBookViewModel.pageEntries.length === 0
                    Layout.alignment: Qt.AlignHCenter
                    BaseImage {
                        Layout.alignment: Qt.AlignHCenter
                        path: IconKeys.revision >= 0 ? IconKeys.named("noWithdrawalIcon") : ""
                        color: root.inactive
                        opacity: 0.5
                        heightFactor: 8
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: root.tr("address_no_withdrawal_address")
                        textFormat: Text.PlainText
                        color: root.inactive
                    }
                    WalletLink {
                        objectName: "addWithdrawalAddressLink"
                        Layout.alignment: Qt.AlignHCenter
                        key: "address_add_withdrawal_address"
                        onActivated: AddressBookActions.addAddress()
                    }
                }
                Repeater {
                    objectName: "addressRows"
                    model: AddressBookViewModel.pageEntries
                    delegate: RowLayout {
                        id: row
                        required property var modelData
                        Layout.fillWidth: true
                        Accessible.role: Accessible.Row
                        Accessible.name: root.cell(row.modelData, 0) + " " + root.cell(row.modelData, 1)
                        Repeater {
                            model: 5
                            delegate: Text {
                                required property int index
                                Layout.fillWidth: true
                                Layout.preferredWidth: root.columns[index].flex
                                text: root.cell(row.modelData, index)
                                textFormat: Text.PlainText
                                wrapMode: Text.WrapAnywhere
                                color: root.inactive
                            }
                        }
                        WalletLink {
                            objectName: "remove_" + row.modelData.index
                            Layout.fillWidth: true
                            Layout.preferredWidth: root.columns[5].flex
                            key: "address_remove"
                            capitalizeAll: true
                            Accessible.name: text + " " + root.cell(row.modelData, 0)
                            onActivated: AddressBookActions.removeAddress(row.modelData.index)
                        }
                    }
                }
                RowLayout {
                    objectName: "pager"
                    visible: AddressBookViewModel.pageEntries.length > 0
                    Layout.alignment: Qt.AlignHCenter
                    Button {
                        id: previousButton
                        objectName: "previousPage"
                        text: root.tr("PREVIOUS_PAGE")
                        enabled: AddressBookViewModel.canPrevious
                        Accessible.name: text
                        onClicked: AddressBookViewModel.previousPage()
                        FocusMark {
                            target: previousButton
                        }
                    }
                    Text {
                        objectName: "pageText"
                        text: AddressBookViewModel.page + " / " + AddressBookViewModel.pageCount
                        textFormat: Text.PlainText
                        color: root.textColor
                    }
                    Button {
                        id: nextButton
                        objectName: "nextPage"
                        text: root.tr("NEXT_PAGE")
                        enabled: AddressBookViewModel.canNext
                        Accessible.name: text
                        onClicked: AddressBookViewModel.nextPage()
                        FocusMark {
                            target: nextButton
                        }
                    }
                }
            }
        }
    }
}
