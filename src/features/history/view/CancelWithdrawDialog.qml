pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// Asks whether to cancel a pending withdrawal: the coin's name in the question, the amount with the coin's icon;
// BACK closes, CANCEL cancels the withdrawal (the route's confirm work) and closes.
DialogFrame {
    id: root

    property string coinName: ""
    property string coinIcon: ""
    property string amountText: ""

    titleData: [
        BaseImage {
            Layout.alignment: Qt.AlignHCenter
            path: IconKeys.named("cancelWithdraw")
            widthFactor: 6
            color: Theme.textColor
        }
    ]
    contentData: [
        NotFittedText {
            objectName: "cancelTitle"
            Layout.preferredWidth: root.contentWidth
            // The coin's name comes from the exchange: filled in here and drawn as plain text.
            text: Translations.revision >= 0 ? Translations.tr("CANCEL_BASE_WITHDRAWAL", [root.coinName]) : ""
            translated: false
            textAlign: "center"
            textStyleType: TextStyleTypes.SmallDisplay
        },
        CustomDivider {
            Layout.preferredWidth: root.contentWidth
            color: Theme.inactiveTextColor
        },
        NotFittedText {
            Layout.preferredWidth: root.contentWidth
            text: "CANCEL_WITHDRAWAL_POPUP_CONFIRM"
            textAlign: "center"
            textStyleType: TextStyleTypes.LargeLabel
        },
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            BaseImage {
                visible: root.coinIcon !== ""
                path: root.coinIcon
                widthFactor: 3
                isCoin: true
            }
            BaseText {
                objectName: "cancelAmount"
                text: root.amountText
                translated: false
                textStyleType: TextStyleTypes.LargeDisplay
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "backAction"
            text: Translations.revision >= 0 ? Translations.tr("BACK").toUpperCase() : ""
            translated: false
            action: () => {
                if (DialogViewModel.isCompleted && root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            objectName: "confirmAction"
            text: Translations.revision >= 0 ? Translations.tr("CANCEL").toUpperCase() : ""
            translated: false
            busyConfirm: true
            action: () => {
                if (root.route)
                    root.route.confirm();
            }
        }
    ]
}
