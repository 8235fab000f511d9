pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Referral

// Step 4 of a new referral code: the link of the code just registered, to copy.
DialogFrame {
    id: root

    readonly property ReferralViewModel referral: ReferralViewModel

    objectName: "createdLinkDialog"
    accessibleName: Translations.revision >= 0 ? Translations.tr("referral_link_successful_dialog_title") : ""

    titleData: [
        ReferralTitle {
            Layout.fillWidth: true
            picture: "icons/successful_check_icon.svg"
            pictureColor: Theme.textColor
            titleKey: "referral_link_successful_dialog_title"
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
            NotFittedText {
                Layout.fillWidth: true
                text: "referral_link_successful_dialog_description"
                textAlign: "left"
                maxLines: 4
            }
            NotFittedText {
                Layout.fillWidth: true
                Layout.topMargin: Responsive.sizedHeight(Responsive.Low)
                text: "referral_link_successful_dialog_referral_link"
                textAlign: "left"
                textStyleType: TextStyleTypes.SmallBody
            }
            CopyableCode {
                objectName: "createdLink"
                Layout.fillWidth: true
                code: root.referral.createdLink
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "okayAction"
            text: "notifications_buttons_okay"
            enabled: DialogViewModel.isCompleted
            action: () => {
                if (root.route)
                    root.route.close(true);
            }
        }
    ]
}
