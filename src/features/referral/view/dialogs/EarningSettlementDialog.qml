pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// Confirms moving the unrealized referral earnings into the realized ones (the route's confirm work). A failed
// settlement keeps the dialog open.
DialogFrame {
    id: root

    // Made with the amount and the currency in place.
    property string amountText

    objectName: "earningSettlementDialog"
    accessibleName: Translations.revision >= 0 ? Translations.tr("referral_settle_dialog_referral_earnings_settlement") : ""

    titleData: [
        ReferralTitle {
            Layout.fillWidth: true
            picture: "images/referral.svg"
            pictureColor: Theme.textColor
            titleKey: "referral_settle_dialog_referral_earnings_settlement"
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.sizedHeight(Responsive.Low)
            NotFittedText {
                objectName: "amountText"
                Layout.fillWidth: true
                text: root.amountText
                translated: false
                textAlign: "left"
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "referral_settle_dialog_sure_to_settle"
                textAlign: "left"
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "backAction"
            text: "BACK"
            enabled: DialogViewModel.isCompleted
            action: () => {
                if (root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            objectName: "settleAction"
            text: "referral_settle"
            busyConfirm: true
            action: () => {
                if (root.route)
                    root.route.confirm(true);
            }
        }
    ]
}
