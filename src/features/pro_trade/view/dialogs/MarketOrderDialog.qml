pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// The order about to be placed, for a last check: type and side, size and, for a limit order, price. Confirm closes
// the dialog and places the order (the route's confirm work).
DialogFrame {
    id: root

    property string typeText
    property string sizeText
    property bool isLimit: false
    property string priceText

    accessibleName: Translations.revision >= 0 ? Translations.tr("CHECK_ORDER") : ""

    component OrderRow: RowLayout {
        id: row
        property string label
        property string value
        spacing: Responsive.sizedWidth(Responsive.ExtremeLow)
        BaseText {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            text: (Translations.revision >= 0 ? Translations.tr(row.label) : "") + ":"
            translated: false
            textAlign: "left"
            fontWeight: Font.Bold
            color: Theme.textColor
            textStyleType: TextStyleTypes.MediumBody
        }
        BaseText {
            objectName: "value"
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            text: row.value
            translated: false
            textAlign: "left"
            fontWeight: Font.Bold
            color: Theme.textColor
            textStyleType: TextStyleTypes.MediumBody
        }
    }

    titleData: [
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: Responsive.sizedHeight(Responsive.LowMed)
            spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
            BaseImage {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: implicitWidth
                Layout.preferredHeight: implicitHeight
                path: IconKeys.revision >= 0 ? IconKeys.named("checkOrder") : ""
                color: Theme.textColor
                heightFactor: Responsive.isMobile ? 9 : 22
            }
            CustomDivider {
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                color: Theme.textColor
                thickness: 1.2
                customIndent: 0
            }
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Responsive.responsiveSize * (Responsive.isMobile ? 1 : 2)
            Layout.rightMargin: Responsive.responsiveSize * (Responsive.isMobile ? 1 : 2)
            Layout.topMargin: Responsive.responsiveSize * (Responsive.isMobile ? 2 : 3)
            Layout.bottomMargin: Responsive.responsiveSize * (Responsive.isMobile ? 2 : 3)
            spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
            BaseText {
                Layout.fillWidth: true
                text: "CHECK_ORDER"
                textAlign: "left"
                fontWeight: Font.Bold
                textStyleType: TextStyleTypes.MediumBody
            }
            OrderRow {
                objectName: "typeRow"
                Layout.fillWidth: true
                label: "TYPE"
                value: root.typeText
            }
            OrderRow {
                objectName: "sizeRow"
                Layout.fillWidth: true
                label: "SIZE"
                value: root.sizeText
            }
            OrderRow {
                objectName: "priceRow"
                Layout.fillWidth: true
                visible: root.isLimit
                label: "PRICE"
                value: root.priceText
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
                if (DialogViewModel.isCompleted && root.route)
                    root.route.confirm();
            }
        }
    ]
}
