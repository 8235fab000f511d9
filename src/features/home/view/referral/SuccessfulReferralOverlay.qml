pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Home

// The users who signed up with the user's code: every entry of the answer, e-mail at the start side and sign-up
// time at the end side.
DialogFrame {
    id: root

    required property InviteOverlayState overlayState
    readonly property HomeViewModel home: HomeViewModel

    objectName: "successfulReferralOverlay"
    accessibleName: Translations.tr("ALL_SUCCESSFUL_REFERRALS")
    customCloseCallback: () => root.home.closeSuccessfulReferral()

    titleData: [
        InviteFriendTitle {
            Layout.fillWidth: true
            titleKey: "ALL_SUCCESSFUL_REFERRALS"
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.preferredWidth: root.contentWidth
            spacing: 0

            CustomCircularIndicator {
                objectName: "referralsLoading"
                Layout.alignment: Qt.AlignHCenter
                visible: !root.overlayState.loaded
            }
            NotFittedText {
                objectName: "referralsEmpty"
                Layout.alignment: Qt.AlignHCenter
                visible: root.overlayState.loaded && root.overlayState.entries.length === 0
                text: "no_data"
            }
            ListView {
                objectName: "referralsList"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight, Responsive.windowHeight * 0.4)
                visible: root.overlayState.loaded && root.overlayState.entries.length > 0
                clip: true
                interactive: contentHeight > height
                model: root.overlayState.entries.length + 1
                delegate: Column {
                    id: entry

                    required property int index
                    readonly property bool header: entry.index === 0
                    readonly property var modelData: entry.header ? ({}) : root.overlayState.entries[entry.index - 1]

                    width: ListView.view.width
                    RowLayout {
                        objectName: "referralRow" + entry.index
                        width: parent.width
                        height: Responsive.responsiveSize * (Responsive.isMobile ? 9 : 6)
                        NotFittedText {
                            Layout.fillWidth: true
                            text: entry.header ? "USER_EMAIL" : String(entry.modelData.email)
                            translated: entry.header
                            fontWeight: entry.header ? Font.Black : -1
                            color: entry.header ? Theme.inactiveTextColor : undefined
                            textStyleType: Responsive.isMobile ? TextStyleTypes.SmallBody : undefined
                        }
                        NotFittedText {
                            Layout.fillWidth: true
                            text: entry.header ? "TIME_OF_SIGNUP" : String(entry.modelData.time)
                            translated: entry.header
                            textAlign: "end"
                            fontWeight: entry.header ? Font.Black : -1
                            color: entry.header ? Theme.inactiveTextColor : undefined
                            textStyleType: Responsive.isMobile ? TextStyleTypes.SmallBody : undefined
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 0.5
                        color: KitColors.or(Theme.inactiveColor, "#9E9E9E")
                    }
                }
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "referralsBack"
            text: "back_text"
            action: () => root.home.inviteDialogType = false
        },
        DialogAction {
            objectName: "referralsClose"
            text: "CLOSE_TEXT"
            action: () => root.home.closeSuccessfulReferral()
        }
    ]
}
