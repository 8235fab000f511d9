pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Referral

// Step 1 of a new referral code: the code that will be registered and the link made from it.
DialogFrame {
    id: root

    readonly property ReferralViewModel referral: ReferralViewModel

    objectName: "createNewReferralDialog"
    accessibleName: Translations.revision >= 0 ? Translations.tr("referral_create_link_dialog_title") : ""

    titleData: [
        ReferralTitle {
            Layout.fillWidth: true
            picture: "images/invite_link.svg"
            pictureColor: Theme.inactiveTextColor
            titleKey: "referral_create_link_dialog_title"
            bold: true
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
            NotFittedText {
                Layout.fillWidth: true
                text: "referral_create_link_dialog_description"
                textAlign: "left"
                maxLines: 4
            }
            NotFittedText {
                Layout.fillWidth: true
                Layout.topMargin: Responsive.sizedHeight(Responsive.Low)
                text: "referral_create_link_dialog_referral_code_link"
                textAlign: "left"
                textStyleType: TextStyleTypes.SmallBody
            }
            CopyableCode {
                objectName: "codeField"
                Layout.fillWidth: true
                code: root.referral.code
                isRow: true
            }
            NotFittedText {
                Layout.fillWidth: true
                Layout.topMargin: Responsive.sizedHeight(Responsive.Low)
                text: "referral_create_link_dialog_example"
                textAlign: "left"
                textStyleType: TextStyleTypes.SmallBody
            }
            SelectableLine {
                objectName: "linkText"
                Layout.fillWidth: true
                text: root.referral.referralLink
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "backAction"
            text: "BACK"
            action: () => {
                if (root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            objectName: "nextAction"
            text: "stake_next"
            action: () => {
                if (root.route)
                    root.route.close(true);
            }
        }
    ]
}
