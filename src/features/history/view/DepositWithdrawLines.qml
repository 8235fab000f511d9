import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The lines an opened deposit or withdrawal row shows: the address, the transaction id and the explorer link.
ColumnLayout {
    id: root

    // The row's record, as the cells read it.
    property var rowItem: ({})

    signal explorerRequested()

    spacing: 4

    RowLayout {
        visible: root.rowItem.showAddress
        BaseText {
            text: Translations.revision >= 0 ? Translations.tr("USER_VERIFICATION_USER_DOCUMENTATION_FORM_FORM_FIELDS_ADDRESS_LABEL") + ":" : ""
            translated: false
            textStyleType: TextStyleTypes.LargeLabel
            fontWeight: Font.Bold
        }
        SelectableLine { objectName: "addressText"; text: root.rowItem.address }
    }
    RowLayout {
        BaseText {
            text: Translations.revision >= 0 ? Translations.tr("WITHDRAW_NOTIFICATION_TRANSACTION_ID") + ":" : ""
            translated: false
            textStyleType: TextStyleTypes.LargeLabel
            fontWeight: Font.Bold
        }
        SelectableLine { objectName: "transactionIdText"; text: root.rowItem.transactionId }
    }
    RowLayout {
        objectName: "explorerLine"
        visible: root.rowItem.explorer !== ""
        BaseText { text: "–"; translated: false; color: Theme.inactiveTextColor }
        BaseText {
            text: root.rowItem.explorer + ":"
            translated: false
            textStyleType: TextStyleTypes.LargeLabel
        }
        BaseText {
            text: "view_blockchain"
            capitalizeAll: true
            underline: true
            textStyleType: TextStyleTypes.LargeLabel
            color: Theme.highlightColor
            clickAction: () => root.explorerRequested()
        }
    }
}
