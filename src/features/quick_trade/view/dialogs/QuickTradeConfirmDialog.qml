pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// The quote about to be executed: the countdown to its expiry and both amounts, faded once it has expired. Confirm
// executes the quote (the route's confirm work, which closes the dialog on success).
DialogFrame {
    id: root

    property string spendingCode
    property string spendingLogo
    property string receivingCode
    property string receivingLogo
    property string spendingText
    property string receivingText
    property int remainingMs: 0
    property int totalMs: 1

    accessibleName: "Confirm"

    // The countdown's end counts after the current frame; a dialog no longer shown does not notify.
    Timer {
        id: expiry
        interval: 0
        onTriggered: DialogViewModel.setIsExpired(true, root.visible)
    }

    titleData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
            BaseText {
                Layout.fillWidth: true
                text: "confirm_text"
                textAlign: "left"
                textStyleType: TextStyleTypes.SmallDisplay
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "QUOTE_CONFIRMATION_MSG_TEXT_1"
                textAlign: "left"
                textStyleType: TextStyleTypes.LargeLabel
                color: Theme.inactiveTextColor
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "QUOTE_CONFIRMATION_MSG_TEXT_2"
                textAlign: "left"
                textStyleType: TextStyleTypes.LargeLabel
                color: Theme.inactiveTextColor
            }
            Item {
                implicitHeight: Responsive.isMobile ? Responsive.heightUnit * 0.7 : Responsive.responsiveSize * 1.7
            }
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.preferredWidth: root.contentWidth
            spacing: 0
            HorizontalCountdown {
                objectName: "countdown"
                Layout.fillWidth: true
                remainingMs: root.remainingMs
                totalMs: root.totalMs
                onComplete: expiry.start()
            }
            ColumnLayout {
                objectName: "amounts"
                Layout.fillWidth: true
                Layout.topMargin: Responsive.sizedHeight(Responsive.Low)
                spacing: Responsive.isMobile ? Responsive.heightUnit * 3 : Responsive.responsiveSize * 6
                opacity: DialogViewModel.isExpired ? 0.6 : 1
                QuoteAmountBlock {
                    objectName: "spending"
                    Layout.fillWidth: true
                    label: "SPEND_AMOUNT"
                    code: root.spendingCode
                    logo: root.spendingLogo
                    amount: root.spendingText
                }
                QuoteAmountBlock {
                    objectName: "receiving"
                    Layout.fillWidth: true
                    label: "ESTIMATE_RECEIVE_AMOUNT"
                    code: root.receivingCode
                    logo: root.receivingLogo
                    amount: root.receivingText
                }
            }
            Item {
                implicitHeight: Responsive.isMobile ? Responsive.heightUnit : Responsive.responsiveSize * 2
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "backAction"
            text: "BACK"
            action: () => {
                if (DialogViewModel.isCompleted && root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            id: confirmAction
            objectName: "confirmAction"
            text: "confirm_text"
            enabled: !DialogViewModel.isExpired
            busyConfirm: true
            action: () => {
                if (root.route)
                    root.route.confirm();
            }
        }
    ]
}
