pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// An order filled at once: what was bought or sold. The wallet button opens the wallet (the route's confirm work)
// and closes with true; every other close is false.
DialogFrame {
    id: root

    // Made from the order, with its values in place.
    property string message

    accessibleName: titleText.shownText

    titleData: [
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: Responsive.sizedHeight(Responsive.LowMed)
            spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
            BaseImage {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: implicitWidth
                Layout.preferredHeight: implicitHeight
                path: IconKeys.revision >= 0 ? IconKeys.named("quickTradeSuccessful") : ""
                color: Theme.textColor
                heightFactor: Responsive.isMobile ? 8.5 : 18
            }
            BaseText {
                id: titleText
                objectName: "titleText"
                Layout.fillWidth: true
                text: "QUICK_TRADE_SUCCESS"
                capitalizeAll: true
                fontWeight: Font.Bold
                textStyleType: TextStyleTypes.SmallDisplay
            }
        }
    ]
    contentData: [
        NotFittedText {
            objectName: "messageText"
            Layout.fillWidth: true
            Layout.topMargin: Responsive.sizedHeight(Responsive.Low)
            Layout.bottomMargin: Responsive.sizedHeight(Responsive.Low)
            text: root.message
            translated: false
            textAlign: "center"
        }
    ]
    actionData: [
        DialogAction {
            objectName: "closeAction"
            text: "CLOSE_TEXT"
            action: () => {
                if (root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            objectName: "walletAction"
            text: "USER_VERIFICATION_GOTO_WALLET"
            busyConfirm: true
            action: () => {
                if (root.route)
                    root.route.confirm(true);
            }
        }
    ]
}
