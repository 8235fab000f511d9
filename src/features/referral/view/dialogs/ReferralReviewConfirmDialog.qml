pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Referral

// Step 3 of a new referral code: review, then registration (the route's confirm work). A failed registration
// keeps this step open with the same code and split.
DialogFrame {
    id: root

    readonly property ReferralViewModel referral: ReferralViewModel

    objectName: "referralReviewConfirmDialog"
    accessibleName: titleText.shownText

    // A label and its value on one line, each in its half of the row. The halves take their width from the row, so
    // that neither text is measured wrapped at no width (which made rows tall and set the values apart).
    component ReviewRow: Item {
        id: row
        property string label
        property string value
        implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)
        NotFittedText {
            id: labelText
            objectName: "label"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: row.width / 2 - Responsive.sizedWidth(Responsive.Low) / 2
            text: row.label
            textAlign: "left"
            maxLines: 2
            textStyleType: TextStyleTypes.SmallBody
        }
        SelectableLine {
            id: valueText
            objectName: "value"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: row.width / 2 - Responsive.sizedWidth(Responsive.Low) / 2
            horizontalAlignment: TextEdit.AlignRight
            text: row.value
        }
    }

    titleData: [
        BaseText {
            id: titleText
            Layout.fillWidth: true
            text: "referral_review_confirm_dialog_title"
            capitalizeAllWords: true
            textAlign: "left"
            textStyleType: TextStyleTypes.MediumTitle
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
            NotFittedText {
                Layout.fillWidth: true
                text: "referral_review_confirm_dialog_description"
                textAlign: "left"
                maxLines: 4
            }
            NotFittedText {
                Layout.fillWidth: true
                Layout.topMargin: Responsive.sizedHeight(Responsive.Low)
                text: "referral_earnings_discount_dialog_discount_ratio"
                textAlign: "left"
                textStyleType: TextStyleTypes.SmallBody
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: rows.implicitHeight + Responsive.responsiveSize * 3
                radius: 10
                color: "transparent"
                border.width: 1
                border.color: KitColors.or(Theme.textColor, "#ffffff")
                ColumnLayout {
                    id: rows
                    anchors.fill: parent
                    anchors.margins: Responsive.responsiveSize * 1.5
                    spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
                    ReviewRow {
                        objectName: "codeRow"
                        Layout.fillWidth: true
                        label: "referral_create_link_dialog_referral_code_link"
                        value: root.referral.code
                    }
                    ReviewRow {
                        objectName: "earningRow"
                        Layout.fillWidth: true
                        label: "earning_rate"
                        value: root.referral.earningRate + "%"
                    }
                    ReviewRow {
                        objectName: "discountRow"
                        Layout.fillWidth: true
                        label: "discount_given"
                        value: root.referral.discount + "%"
                    }
                }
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
                if (DialogViewModel.isCompleted && root.route)
                    root.route.close("back");
            }
        },
        DialogAction {
            objectName: "confirmAction"
            text: "confirm_text"
            busyConfirm: true
            action: () => {
                if (root.route)
                    root.route.confirm();
            }
        }
    ]
}
