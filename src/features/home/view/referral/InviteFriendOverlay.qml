pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Home

// The invite overlay: the user's referral link to copy and how many users signed up through it; "view" lists them.
DialogFrame {
    id: root

    required property InviteOverlayState overlayState
    readonly property HomeViewModel home: HomeViewModel
    readonly property var countParts: root.overlayState.splitCountText(Translations.tr("referral_link_referred_user_cout"))

    objectName: "inviteOverlay"
    accessibleName: Translations.tr("referral_link_title")
    customCloseCallback: () => root.home.toggleShowInviteDialog()

    titleData: [
        InviteFriendTitle {
            Layout.fillWidth: true
            titleKey: "referral_link_title"
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.preferredWidth: root.contentWidth
            spacing: Responsive.sizedHeight(Responsive.Low)

            NotFittedText {
                Layout.fillWidth: true
                text: "referral_link_info_text"
                textStyleType: TextStyleTypes.SmallBody
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "referral_link_copy_field_label"
                textStyleType: TextStyleTypes.SmallBody
            }
            CopyCodeButton {
                id: copier
                visible: false
                code: root.overlayState.link
            }
            CopyableCode {
                objectName: "referralLink"
                Layout.fillWidth: true
                code: root.overlayState.link
            }
            Rectangle {
                objectName: "referredUsersBox"
                Layout.fillWidth: true
                Layout.preferredHeight: Responsive.responsiveSize * (Responsive.isMobile ? 12 : 10)
                radius: 5
                color: Qt.alpha(KitColors.or(Theme.highlightColor, "#9C27B0"), 0.2)

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: Responsive.responsiveSize * 2
                    anchors.rightMargin: Responsive.responsiveSize * 2
                    spacing: Responsive.responsiveSize * 0.5

                    NotFittedText {
                        text: root.countParts[0]
                        translated: false
                        textStyleType: TextStyleTypes.MediumBody
                    }
                    NotFittedText {
                        objectName: "referredCount"
                        visible: root.overlayState.loaded
                        text: String(root.overlayState.count)
                        translated: false
                        textStyleType: TextStyleTypes.LargeBody
                    }
                    CustomCircularIndicator {
                        objectName: "referredCountSpinner"
                        visible: !root.overlayState.loaded
                        size: Responsive.responsiveSize * 3
                    }
                    NotFittedText {
                        Layout.fillWidth: true
                        text: root.countParts[1]
                        translated: false
                        textStyleType: TextStyleTypes.MediumBody
                    }
                    NotFittedText {
                        objectName: "viewReferrals"
                        visible: root.overlayState.loaded && root.overlayState.count !== 0
                        text: "view"
                        capitalize: true
                        clickAction: () => root.home.inviteDialogType = true
                    }
                }
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "inviteBack"
            text: "back_text"
            action: () => {
                if (DialogViewModel.isCompleted)
                    root.home.toggleShowInviteDialog();
            }
        },
        DialogAction {
            objectName: "inviteCopy"
            text: "referral_link_copy_link_button"
            busyConfirm: true
            action: () => copier.tap()
        }
    ]
}
