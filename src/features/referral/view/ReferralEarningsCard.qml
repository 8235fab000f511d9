pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History
import Mirvex.Referral

// The earnings card: what the programme is, the total earned, the open earnings and their settlement. The settle
// button is enabled from the kit's minimum amount on.
AccountContainer {
    id: root
    objectName: "earningsCard"

    property string currency
    readonly property ReferralViewModel vm: ReferralViewModel
    readonly property bool mobile: Responsive.isMobile
    readonly property int amountStyle: root.mobile ? TextStyleTypes.LargeBody : TextStyleTypes.SmallBody

    // The amounts stand one text style above the line's own, in the text colour.
    readonly property var largerStyle: {
        const f = TextStyles.font(Math.min(root.amountStyle + 1, TextStyleTypes.LargeDisplay), Responsive.windowWidth,
                                  Responsive.windowHeight, -1);
        return { color: KitColors.or(Theme.textColor, "white"), family: f.family, pixelSize: f.pixelSize,
                 weight: f.weight };
    }

    signal historyRequested()

    GridLayout {
        width: parent.width
        columns: root.mobile ? 1 : 2
        columnSpacing: Responsive.responsiveSize * 3
        rowSpacing: Responsive.responsiveSize * 2

        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 17
            Layout.alignment: Qt.AlignTop
            spacing: Responsive.responsiveSize
            RowLayout {
                spacing: Responsive.responsiveSize
                BaseImage {
                    path: "images/earnings.svg"
                    color: KitColors.or(Theme.textColor, "white")
                    widthFactor: 4
                }
                BaseText {
                    text: "referral_earnings"
                    textStyleType: TextStyleTypes.MediumTitle
                    textAlign: "left"
                }
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "referral_earnings_description"
                maxLines: 4
            }
            NotFittedText {
                objectName: "viewHistoryLink"
                text: "referral_view_earning_history"
                underline: true
                clickAction: () => root.historyRequested()
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 6
            spacing: Responsive.responsiveSize
            CustomDivider { Layout.fillWidth: true }
            NotFittedText {
                objectName: "totalEarned"
                Layout.fillWidth: true
                textAlign: root.mobile ? "" : "center"
                text: "referral_total_earnt"
                textStyleType: root.amountStyle
                replaceValues: [{ value: ReferralScreenState.amount(root.vm.totalEarned), translate: false,
                                  style: root.largerStyle },
                                { value: root.currency, translate: false, style: root.largerStyle }]
            }
            CustomDivider { Layout.fillWidth: true }
            RowLayout {
                Layout.alignment: root.mobile ? Qt.AlignLeft : Qt.AlignHCenter
                NotFittedText {
                    objectName: "openEarnings"
                    text: "referral_unsettled_earnings"
                    textStyleType: root.amountStyle
                    replaceValues: [{ value: ReferralScreenState.amount(root.vm.openTotal), translate: false },
                                    { value: root.currency, translate: false }]
                }
                InfoTooltip {
                    objectName: "openEarningsInfo"
                    message: Translations.revision >= 0
                             ? Translations.tr("referral_unsettled_earnings_tooltip",
                                               [ReferralScreenState.amount(ReferralScreenState.minimumAmount(), false),
                                                root.currency])
                             : ""
                }
            }
            ActionButton {
                objectName: "settleAction"
                Layout.alignment: Qt.AlignHCenter
                text: "referral_settle"
                enabled: ReferralScreenState.canSettle(root.vm.openTotal)
                sizeFactors: root.mobile ? [14, 2.6] : [10, 5]
                action: () => ReferralDialogs.openEarningSettlement()
            }
        }
    }
}
