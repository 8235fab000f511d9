pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Wallet

// Removes a book entry (with every entry equal to it).
DialogFrame {
    id: root

    property int entryIndex: -1
    readonly property var entry: {
        const entries = AddressBookViewModel.pageEntries;
        for (let i = 0; i < entries.length; ++i) {
            if (entries[i].index === root.entryIndex)
                return entries[i];
        }
        return ({});
    }

    objectName: "deleteAddressDialog"
    accessibleName: titleText.shownText

    titleData: [
        BaseText {
            id: titleText
            Layout.fillWidth: true
            text: "remove_address"
            textStyleType: TextStyleTypes.MediumTitle
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.sizedHeight(Responsive.Low)
            Text {
                Layout.fillWidth: true
                text: Translations.revision >= 0 ? Translations.tr("address_check_confirm_name", [root.entry.label || ""]) : ""
                textFormat: Text.PlainText
                color: KitColors.or(Theme.textColor, "white")
            }
            AddressDetailColumn {
                Layout.fillWidth: true
                entry: root.entry
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "sure_to_remove_address"
                textAlign: "left"
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "backAction"
            text: "BACK"
            action: () => {
                if (DialogViewModel.isCompleted && root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            objectName: "removeAction"
            text: "address_remove"
            busyConfirm: true
            action: () => {
                if (root.route)
                    root.route.confirm(true);
            }
        }
    ]
}
