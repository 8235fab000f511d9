pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Wallet

// A deposit address as a QR code, with the address (and the tag, where there is one) to copy by a tap. "copy_text"
// copies the address alone and leaves the dialog open.
DialogFrame {
    id: root

    property string title
    property string qrText
    property string address
    property bool hasAddress: false
    property string tag

    readonly property real qrSide: Responsive.responsiveSize * (Responsive.isMobile ? 38 : 28)

    objectName: "depositQrDialog"
    accessibleName: root.title

    function copy(text: string): void {
        copier.copyAction(text, false);
        DialogHelpers.showSnackbar(root, Translations.tr("copy_success_text"));
    }

    component CopyLine: HoverEffectedWrapper {
        id: line
        property string value
        Layout.fillWidth: true
        implicitHeight: lineText.implicitHeight
        NotFittedText {
            id: lineText
            width: line.width
            text: line.value
            translated: false
            underline: true
            maxLines: 3
            textAlign: "center"
            color: KitColors.or(Theme.highlightColor, "#0066b4")
            textStyleType: TextStyleTypes.MediumBody
        }
    }

    CopyCodeButton {
        id: copier
        visible: false
    }

    titleData: [
        BaseText {
            objectName: "titleText"
            Layout.fillWidth: true
            text: root.title
            translated: false
            textStyleType: Responsive.isMobile ? TextStyleTypes.MediumTitle : TextStyleTypes.LargeTitle
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.sizedHeight(Responsive.Low)
            DepositQrCode {
                objectName: "qrCode"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: root.qrSide
                Layout.preferredHeight: root.qrSide
                text: root.qrText
                color: KitColors.or(Theme.textColor, "#ffffff")
            }
            CopyLine {
                objectName: "addressLine"
                value: root.address
                tapAction: () => root.copy(root.address)
            }
            CopyLine {
                objectName: "tagLine"
                visible: root.tag.length > 0
                value: root.tag
                tapAction: () => root.copy(root.tag)
            }
            NotFittedText {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(root.qrSide * 1.5, root.contentWidth)
                text: "DEPOSIT_QR_CODE"
                textAlign: "center"
                maxLines: 10
                textStyleType: TextStyleTypes.SmallBody
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "backAction"
            text: "BACK"
            action: () => {
                if (root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            objectName: "copyAction"
            visible: root.hasAddress
            text: "copy_text"
            action: () => root.copy(root.address)
        }
    ]
}
