pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Wallet

// The latest five deposits or withdrawals and the way to the whole history.
Rectangle {
    id: root

    required property TransferScreenState state

    implicitHeight: column.implicitHeight + 24
    radius: 5
    color: "transparent"
    border.color: KitColors.or(Theme.inactiveColor, "#444444")
    function tr(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key;
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: root.tr(root.state.withdraw ? "TRANSACTION_HISTORY_TITLE_WITHDRAWALS" : "TRANSACTION_HISTORY_TITLE_DEPOSITS")
                textFormat: Text.PlainText
                color: KitColors.or(Theme.textColor, "white")
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            WalletLink {
                objectName: "viewMoreLink"
                key: "view_more"
                capitalizeAll: true
                onActivated: root.state.openHistory()
            }
        }
        Text {
            visible: !root.state.historyLoaded
            text: "…"
            color: KitColors.or(Theme.inactiveTextColor, "grey")
        }
        Text {
            visible: root.state.historyLoaded && root.state.historyRows.length === 0
            text: root.tr(root.state.withdraw ? "NO_ACTIVE_WITHDRAWALS" : "NO_ACTIVE_DEPOSITS")
            textFormat: Text.PlainText
            color: KitColors.or(Theme.inactiveTextColor, "grey")
        }
        Repeater {
            objectName: "historyRows"
            model: root.state.historyRows
            delegate: RowLayout {
                id: row
                required property var modelData
                Layout.fillWidth: true
                Accessible.role: Accessible.Row
                Accessible.name: [row.modelData.currency, row.modelData.amount, root.tr(row.modelData.status),
                                  row.modelData.date].join(" ")
                Repeater {
                    model: [row.modelData.currency, row.modelData.amount, root.tr(row.modelData.status), row.modelData.date]
                    delegate: Text {
                        required property string modelData
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        text: modelData
                        textFormat: Text.PlainText
                        color: KitColors.or(Theme.inactiveTextColor, "grey")
                    }
                }
            }
        }
    }
}
