pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.CreditCard

// The card provider's disclaimer. "AGREE" follows the app-wide agreement; it confirms the quote (the route's
// confirm work) and closes with true whatever came of it.
DialogFrame {
    id: root

    property string pluginName
    property string pluginLogo

    // Every change of the box goes to the app-wide agreement.
    function agree(newValue: bool): bool {
        return DialogViewModel.setBuyCryptoAgreed(newValue);
    }

    titleData: [
        BaseText {
            objectName: "titleText"
            Layout.fillWidth: true
            text: "DISCLAIMER"
            fontWeight: Font.Black
            textStyleType: TextStyleTypes.LargeDisplay
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.preferredWidth: root.contentWidth
            spacing: 0
            NotFittedText {
                objectName: "disclaimerText"
                Layout.fillWidth: true
                text: "BUY_CRYPTO_DISCLAIMER_DESC"
                textAlign: "left"
                maxLines: 10
                fontWeight: Font.DemiBold
                textStyleType: TextStyleTypes.LargeBody
                replaceValues: [{
                    value: "TERMS_OF_USE",
                    translate: true,
                    style: { color: Theme.highlightColor, underline: true },
                    onTap: () => CardTermsLink.open()
                }]
            }
            Item {
                implicitHeight: Responsive.isMobile ? Responsive.heightUnit * 1.4 : Responsive.responsiveSize * 2.8
            }
            CustomCheckboxTile {
                objectName: "agreeTile"
                Layout.fillWidth: true
                value: DialogViewModel.buyCryptoAgreed
                text: "DISCLAIMER_AGREE"
                accept: root.agree
            }
            Item {
                implicitHeight: Responsive.isMobile ? Responsive.heightUnit * 1.4 : Responsive.responsiveSize * 4.6
            }
            PoweredByInfo {
                Layout.alignment: Qt.AlignHCenter
                pluginName: root.pluginName
                pluginLogo: root.pluginLogo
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
            id: agreeAction
            objectName: "agreeAction"
            text: "AGREE"
            enabled: DialogViewModel.buyCryptoAgreed
            busyConfirm: true
            action: () => {
                if (root.route)
                    root.route.confirm(true);
            }
        }
    ]
}
