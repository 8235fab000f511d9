pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// The review of a bank-transfer deposit: the exchange's account, the amount, the fee and the transaction id.
// Proceed registers the deposit (the route's confirm work), then the deposit history opens.
DialogFrame {
    id: root

    property list<string> bankLabels: []
    property list<string> bankValues: []
    property string coinIcon
    property string amountText
    property string feeText
    property string transactionId

    objectName: "fiatDepositDialog"
    accessibleName: titleText.shownText

    component DetailRow: RowLayout {
        id: detail
        property string labelKey
        property string value
        Layout.fillWidth: true
        BaseText {
            text: detail.labelKey
            textAlign: "left"
            textStyleType: TextStyleTypes.SmallBody
        }
        BaseText {
            Layout.fillWidth: true
            text: detail.value
            translated: false
            textAlign: "right"
            fontWeight: Font.Bold
            textStyleType: TextStyleTypes.SmallBody
        }
    }

    titleData: [
        ColumnLayout {
            Layout.fillWidth: true
            NotFittedText {
                id: titleText
                Layout.fillWidth: true
                text: "FIAT_REVIEW_DEPOSIT_TITLE"
                textAlign: "left"
                textStyleType: Responsive.isMobile ? TextStyleTypes.SmallTitle : TextStyleTypes.LargeTitle
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "FIAT_REVIEW_DEPOSIT_SUBTITLE"
                textAlign: "left"
                maxLines: 4
                textStyleType: TextStyleTypes.MediumLabel
            }
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.preferredWidth: root.contentWidth
            spacing: Responsive.sizedHeight(Responsive.Low)
            FramedBox {
                objectName: "bankBox"
                Layout.fillWidth: true
                Repeater {
                    model: root.bankLabels.length
                    delegate: DetailRow {
                        required property int index
                        labelKey: root.bankLabels[index]
                        value: index < root.bankValues.length ? root.bankValues[index] : ""
                    }
                }
            }
            BaseImage {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: implicitWidth
                Layout.preferredHeight: implicitHeight
                path: root.coinIcon
                isCoin: true
                heightFactor: 6
            }
            FramedBox {
                Layout.fillWidth: true
                DetailRow {
                    objectName: "amountRow"
                    labelKey: "FIAT_REVIEW_DEPOSIT_AMOUNT"
                    value: root.amountText
                }
                DetailRow {
                    objectName: "feeRow"
                    labelKey: "FIAT_REVIEW_DEPOSIT_FEE"
                    value: root.feeText
                }
                DetailRow {
                    objectName: "transactionRow"
                    labelKey: "FIAT_REVIEW_DEPOSIT_TRANSACTION_ID"
                    value: root.transactionId
                }
            }
            RowLayout {
                Layout.fillWidth: true
                BaseImage {
                    Layout.preferredWidth: implicitWidth
                    Layout.preferredHeight: implicitHeight
                    Layout.alignment: Qt.AlignTop
                    path: IconKeys.revision >= 0 ? IconKeys.named("riskManageWarning") : ""
                    color: Theme.errorTextColor
                    heightFactor: 2.5
                }
                NotFittedText {
                    Layout.fillWidth: true
                    text: "FIAT_REVIEW_DEPOSIT_NOTE"
                    color: Theme.errorTextColor
                    textAlign: "left"
                    maxLines: 5
                    textStyleType: TextStyleTypes.SmallLabel
                }
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "backAction"
            text: "FIAT_REVIEW_DEPOSIT_BACK"
            action: () => {
                if (root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            objectName: "proceedAction"
            text: "FIAT_REVIEW_DEPOSIT_PROCEED"
            busyConfirm: true
            action: () => {
                if (root.route)
                    root.route.confirm();
            }
        }
    ]
}
