pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// Asks before every open order of the open-orders pair is cancelled. Confirm cancels them (the route's confirm
// work) and closes with true whatever the answer.
DialogFrame {
    id: root

    // Upper case; empty when no pair is selected.
    property string pairCode

    objectName: "cancelOrdersDialog"
    accessibleName: headingText.shownText

    titleData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
            BaseImage {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: implicitWidth
                Layout.preferredHeight: implicitHeight
                path: IconKeys.revision >= 0 ? IconKeys.named("cancelOrders") : ""
                color: Theme.textColor
                heightFactor: Responsive.isMobile ? 8 : 16
            }
            BaseText {
                id: headingText
                objectName: "headingText"
                Layout.fillWidth: true
                text: "cancel_orders_heading"
                capitalize: true
                style: ({
                        pixelSize: Responsive.responsiveSize * 4.5
                    })
            }
            CustomDivider {
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                color: Theme.textColor
                thickness: 1.2
                customIndent: 15
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "cancel_orders_sub_heading"
                maxLines: 5
                textAlign: "left"
                textStyleType: TextStyleTypes.LargeLabel
            }
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.sizedHeight(Responsive.Low)
            NotFittedText {
                objectName: "infoText"
                Layout.fillWidth: true
                text: "cancel_orders_info_1"
                replaceValues: [{
                        value: root.pairCode
                    }]
                textAlign: "left"
                fontWeight: Font.Bold
                color: Theme.textColor
                textStyleType: TextStyleTypes.SmallBody
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "cancel_orders_info_2"
                textAlign: "left"
                fontWeight: Font.Bold
                color: Theme.textColor
                textStyleType: TextStyleTypes.SmallBody
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "backAction"
            text: "back_text"
            action: () => {
                if (DialogViewModel.isCompleted && root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            objectName: "confirmAction"
            text: "confirm_text"
            busyConfirm: true
            action: () => {
                if (root.route)
                    root.route.confirm(true);
            }
        }
    ]
}
