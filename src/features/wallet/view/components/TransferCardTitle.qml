pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Wallet

// The card title of a transfer: the coin's total, available and held balances, or the not-available row.
ColumnLayout {
    id: root

    required property TransferScreenState state
    property string titleKey
    property string operationKey

    spacing: 4
    readonly property color textColor: KitColors.or(Theme.textColor, "white")
    readonly property real labelSize: TextStyles.fontSize(TextStyleTypes.LargeLabel, Responsive.windowWidth, Responsive.windowHeight)
    function tr(key: string, values: var): string {
        return Translations.revision >= 0 ? Translations.tr(key, values) : key;
    }

    RowLayout {
        visible: !root.state.allowed
        Text {
            text: "⏲"
            color: root.textColor
        }
        Text {
            objectName: "unavailableText"
            Layout.fillWidth: true
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            text: root.tr("functionality_unavailable", [root.tr(root.operationKey, [])])
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            maximumLineCount: 4
            color: root.textColor
        }
    }
    Text {
        visible: root.state.allowed
        Accessible.role: Accessible.Heading
        Accessible.name: text
        text: root.tr(root.titleKey, [root.state.coinFullname])
        textFormat: Text.PlainText
        color: root.textColor
        font.pixelSize: TextStyles.fontSize(TextStyleTypes.MediumBody, Responsive.windowWidth, Responsive.windowHeight)
    }
    Text {
        visible: root.state.allowed
        objectName: "totalText"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        text: root.tr("TOTAL_BALANCE", [root.state.totalText, root.state.coinCode])
        textFormat: Text.PlainText
        color: root.textColor
        font.pixelSize: root.labelSize
    }
    Text {
        visible: root.state.allowed
        objectName: "availableText"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        text: root.tr("AVAILABLE_BALANCE_TEXT", [root.state.coinFullname, root.state.availableText, root.state.coinCode])
        textFormat: Text.PlainText
        color: root.textColor
        font.pixelSize: root.labelSize
    }
    Text {
        objectName: "heldText"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
        visible: root.state.allowed && root.state.heldText.length > 0
        text: root.state.heldText
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        maximumLineCount: 5
        color: KitColors.or(Theme.inactiveTextColor, "grey")
        font.pixelSize: root.labelSize
    }
}
