pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// The review of a card payment through the gateway: what reaches the wallet after the gateway's fee. Okay asks for
// the payment page, which opens in the browser; the review stays until the user closes it.
DialogFrame {
    id: root

    property string receivedText
    property string coinFullname
    property string feeLine
    // Set when the gateway's page was refused.
    property string errorText

    objectName: "depositIrtReviewDialog"
    accessibleName: titleText.shownText

    titleData: [
        NotFittedText {
            id: titleText
            Layout.fillWidth: true
            text: "DEPOSIT_IRT_INFO"
            maxLines: 10
            textStyleType: TextStyleTypes.SmallBody
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.preferredWidth: root.contentWidth
            spacing: Responsive.sizedHeight(Responsive.Low)
            NotFittedText {
                Layout.fillWidth: true
                text: "ABOUT_TO_DEPOSIT_IRT"
            }
            FramedBox {
                Layout.fillWidth: true
                NotFittedText {
                    objectName: "receivedText"
                    Layout.fillWidth: true
                    text: "DEPOSIT_TO_WALLET"
                    replaceValues: [{ value: root.receivedText }, { value: root.coinFullname }]
                    fontWeight: Font.Bold
                    textStyleType: TextStyleTypes.SmallDisplay
                }
                NotFittedText {
                    objectName: "feeLine"
                    Layout.fillWidth: true
                    text: root.feeLine
                    translated: false
                    textAlign: "left"
                    maxLines: 5
                    textStyleType: TextStyleTypes.SmallBody
                }
            }
            NotFittedText {
                objectName: "errorText"
                visible: root.errorText.length > 0
                Layout.fillWidth: true
                text: root.errorText
                translated: false
                color: Theme.errorTextColor
                textAlign: "left"
                maxLines: 4
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "cancelAction"
            text: "CANCEL"
            confirmBgColor: Theme.sellColor
            action: () => {
                if (DialogViewModel.isCompleted && root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            objectName: "okayAction"
            text: "notifications_buttons_okay"
            confirmBgColor: Theme.buyColor
            busyConfirm: true
            action: () => {
                if (root.route)
                    root.route.confirm();
            }
        }
    ]
}
