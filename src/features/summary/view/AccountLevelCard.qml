pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Summary

// The account's current tier: name, picture and description, the fees link and, for a signed-in user, the three
// action entries and the sign-out button. Placeholders until the home data are ready.
ColumnLayout {
    id: root

    required property TierCardsModel tiers
    readonly property var tier: root.tiers.currentTier
    readonly property bool hasTier: root.tier.hasTier === true
    readonly property bool signedIn: HomeViewModel.isLoggedIn
    readonly property real a: Responsive.isMobile ? 6.5 : 9

    objectName: "accountLevelCard"
    spacing: Responsive.heightUnit * 1.5

    BaseText {
        objectName: "tierName"
        visible: root.hasTier
        text: root.hasTier ? root.tier.name : ""
        translated: false
        textAlign: "start"
        textStyleType: TextStyleTypes.LargeTitle
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Responsive.responsiveWidth(2)
        Item {
            Layout.alignment: Qt.AlignTop
            implicitWidth: Responsive.responsiveWidth(root.a) * (root.hasTier || !Responsive.isMobile ? 1 : 1.4)
            implicitHeight: Responsive.heightUnit * root.a
            ShimmeredWidget {
                anchors.fill: parent
                visible: !root.hasTier
            }
            TierImage {
                objectName: "levelPicture"
                anchors.fill: parent
                visible: root.hasTier
                tier: root.tier
                sizeFactor: root.a
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.heightUnit
            ShimmeredWidget {
                visible: !root.hasTier
                Layout.fillWidth: true
                implicitHeight: Responsive.heightUnit * root.a
            }
            NotFittedText {
                objectName: "tierDescription"
                visible: root.hasTier
                Layout.fillWidth: true
                text: root.hasTier ? root.tier.description : ""
                translated: false
                textAlign: "start"
                maxLines: 5
                textStyleType: TextStyleTypes.SmallBody
            }
            BaseTextButton {
                objectName: "myFeesLink"
                visible: root.hasTier
                text: "summary_my_fees_limits"
                capitalizeAll: true
                textAlign: "start"
                color: Theme.highlightColor
                textStyleType: TextStyleTypes.SmallBody
                pressedAction: () => SummaryNavigation.openFeesLimits(!Responsive.isMobile)
            }
            Repeater {
                model: root.signedIn ? [
                    { icon: "icons/earn_commissions.svg", title: "earn_commissions", link: "referral_link_title",
                      run: () => SummaryNavigation.openReferralScreen(!Responsive.isMobile) },
                    { icon: "icons/id_verification.svg", title: "id_verification", link: "view_verification",
                      run: () => SummaryNavigation.openVerification(!Responsive.isMobile) },
                    { icon: "icons/wallet_funding.svg", title: "wallet_funding", link: "make_a_deposit",
                      run: () => HomeViewModel.openDepositScreen("", !Responsive.isMobile) }
                ] : []
                delegate: ColumnLayout {
                    id: entry
                    required property var modelData
                    required property int index
                    // Entries show once the tier has an icon field (an empty one counts).
                    readonly property bool known: root.hasTier && root.tier.hasIconField === true
                    objectName: "actionEntry" + entry.index
                    spacing: Responsive.heightUnit * 0.5
                    RowLayout {
                        visible: entry.known
                        spacing: Responsive.responsiveWidth(1)
                        BaseImage {
                            path: entry.modelData.icon
                            widthFactor: 2.5
                            color: Theme.inactiveTextColor
                        }
                        BaseText {
                            text: entry.modelData.title
                            textStyleType: TextStyleTypes.SmallBody
                        }
                    }
                    BaseTextButton {
                        visible: entry.known
                        text: entry.modelData.link
                        capitalizeAll: true
                        textAlign: "start"
                        color: Theme.highlightColor
                        textStyleType: TextStyleTypes.SmallBody
                        pressedAction: entry.modelData.run
                    }
                    ShimmeredWidget {
                        objectName: "actionPlaceholder"
                        visible: !entry.known
                        Layout.preferredWidth: Responsive.responsiveWidth(20)
                        implicitHeight: Responsive.heightUnit * (Responsive.isMobile ? 3.8 : 5.8)
                    }
                }
            }
            LogoutButton {
                visible: root.signedIn
                textAlign: "start"
            }
        }
    }
}
