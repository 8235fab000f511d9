pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// Asks the exchange for the user's deposit address of a coin. A failed attempt shows its error here and leaves
// only the way back: the error belongs to this opening of the dialog.
DialogFrame {
    id: root

    property string fullName
    property string coinIcon
    // Set by the generation when it fails.
    property string errorText

    objectName: "generateWalletDialog"
    accessibleName: titleText.shownText

    titleData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
            BaseImage {
                Layout.preferredWidth: implicitWidth
                Layout.preferredHeight: implicitHeight
                path: IconKeys.revision >= 0 ? IconKeys.named("walletTab") : ""
                color: Theme.textColor
                heightFactor: Responsive.isMobile ? 6 : 10
            }
            NotFittedText {
                id: titleText
                objectName: "titleText"
                Layout.fillWidth: true
                text: "WALLET_ADDRESS_TITLE"
                replaceValues: [{
                        value: root.fullName
                    }]
                textAlign: "left"
                textStyleType: TextStyleTypes.MediumTitle
            }
            CustomDivider {
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                color: Theme.textColor
                thickness: Responsive.isMobile ? 0.8 : 1.5
                customIndent: Responsive.isMobile ? 4 : 15
            }
        }
    ]
    contentData: [
        RowLayout {
            Layout.fillWidth: true
            spacing: Responsive.sizedWidth(Responsive.Low)
            BaseImage {
                Layout.preferredWidth: implicitWidth
                Layout.preferredHeight: implicitHeight
                path: root.coinIcon
                isCoin: true
                heightFactor: 6
            }
            NotFittedText {
                objectName: "messageText"
                Layout.fillWidth: true
                text: root.errorText.length === 0 ? Translations.tr("WALLET_ADDRESS_MESSAGE")
                                                  : Translations.tr("WALLET_ADDRESS_ERROR") + "\n" + root.errorText
                translated: false
                textAlign: "left"
                maxLines: 8
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "backAction"
            text: "back_text"
            action: () => {
                if (DialogViewModel.isCompleted && root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            objectName: "generateAction"
            text: "WALLET_ADDRESS_GENERATE"
            enabled: root.errorText.length === 0
            busyConfirm: true
            action: () => {
                if (root.route)
                    root.route.confirm(true);
            }
        }
    ]
}
