pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Referral

// Step 2 of a new referral code: the maximum earning rate split into what the referrer earns and what the invited
// user saves, in steps of 10.
DialogFrame {
    id: root

    readonly property ReferralViewModel referral: ReferralViewModel

    objectName: "earningsDiscountDialog"
    accessibleName: Translations.revision >= 0 ? Translations.tr("referral_earnings_discount_dialog_title") : ""

    titleData: [
        ReferralTitle {
            Layout.fillWidth: true
            picture: "images/invite_link.svg"
            pictureColor: Theme.inactiveTextColor
            titleKey: "referral_earnings_discount_dialog_title"
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
            NotFittedText {
                Layout.fillWidth: true
                text: "referral_earnings_discount_dialog_description"
                textAlign: "left"
                maxLines: 10
                textStyleType: TextStyleTypes.SmallBody
            }
            RowLayout {
                Layout.topMargin: Responsive.sizedHeight(Responsive.Low)
                spacing: Responsive.sizedWidth(Responsive.ExtremeLow)
                NotFittedText {
                    text: "referral_earnings_discount_dialog_discount_ratio"
                    textAlign: "left"
                    textStyleType: TextStyleTypes.SmallBody
                }
                InfoTooltip {
                    message: Translations.revision >= 0
                             ? Translations.tr("referral_earnings_discount_dialog_discount_ratio_tooltip") : ""
                }
            }
            Rectangle {
                objectName: "splitCard"
                Layout.fillWidth: true
                implicitHeight: split.implicitHeight + Responsive.responsiveSize * 3
                radius: 10
                color: "transparent"
                border.width: 1
                border.color: KitColors.or(Theme.textColor, "#ffffff")
                GridLayout {
                    id: split
                    anchors.fill: parent
                    anchors.margins: Responsive.responsiveSize * 1.5
                    columns: Responsive.isMobile ? 1 : 4
                    columnSpacing: Responsive.sizedWidth(Responsive.Low)
                    rowSpacing: Responsive.sizedHeight(Responsive.ExtremeLow)
                    NotFittedText {
                        objectName: "earningRateText"
                        text: "referral_earnings_discount_dialog_earning_rate"
                        replaceValues: [{
                                value: String(root.referral.earningRate)
                            }]
                        textAlign: "left"
                    }
                    BaseText {
                        visible: !Responsive.isMobile
                        text: ":"
                        translated: false
                    }
                    CustomDivider {
                        visible: Responsive.isMobile
                        Layout.fillWidth: true
                        Layout.preferredHeight: implicitHeight
                    }
                    NotFittedText {
                        objectName: "discountText"
                        Layout.fillWidth: true
                        text: "referral_earnings_discount_dialog_discount_given_description"
                        replaceValues: [{
                                value: String(root.referral.discount)
                            }]
                        textAlign: "left"
                    }
                    Rectangle {
                        Layout.alignment: Responsive.isMobile ? Qt.AlignLeft : Qt.AlignRight
                        implicitWidth: steps.implicitWidth
                        implicitHeight: steps.implicitHeight
                        radius: 5
                        color: KitColors.or(Theme.baseBackgroundColor, "transparent")
                        IncreaseDecreaseButtons {
                            id: steps
                            objectName: "rateSteps"
                            increaseAction: () => root.referral.increaseEarningRate()
                            decreaseAction: () => root.referral.decreaseEarningRate()
                        }
                    }
                }
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "backAction"
            text: "BACK"
            action: () => {
                if (root.route)
                    root.route.close("back");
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
