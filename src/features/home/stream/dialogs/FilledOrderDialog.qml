pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// An order the stream reports filled or partly filled: amount, price and total. The texts come ready-made.
DialogFrame {
    id: root

    property string side
    property string amountLabel
    property string amountText
    property string priceLabel
    property string priceText
    property string totalLabel
    property string totalText

    accessibleName: titleText.shownText

    component ValueRow: RowLayout {
        id: row
        property string label
        property string value
        spacing: 0
        BaseText {
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            text: row.label
            translated: false
            textAlign: "left"
            textStyleType: TextStyleTypes.MediumBody
        }
        BaseText {
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            text: row.value
            translated: false
            textAlign: "left"
            fontWeight: Font.Bold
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
                path: IconKeys.revision >= 0 ? IconKeys.named("check") : ""
                color: Theme.textColor
                heightFactor: Responsive.isMobile ? 8.5 : 18
            }
            BaseText {
                id: titleText
                objectName: "titleText"
                Layout.fillWidth: true
                text: "ORDER_TITLE_FULLY_FILLED"
                replaceValues: [{
                        value: root.side
                    }]
                capitalizeAllWords: true
                textStyleType: TextStyleTypes.LargeBody
            }
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: Responsive.sizedHeight(Responsive.Low)
            Layout.bottomMargin: Responsive.sizedHeight(Responsive.Low)
            Layout.leftMargin: Responsive.sizedWidth(Responsive.Low)
            Layout.rightMargin: Responsive.sizedWidth(Responsive.Low)
            spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
            ValueRow {
                objectName: "amountRow"
                Layout.fillWidth: true
                label: root.amountLabel
                value: root.amountText
            }
            ValueRow {
                objectName: "priceRow"
                Layout.fillWidth: true
                label: root.priceLabel
                value: root.priceText
            }
            ValueRow {
                objectName: "totalRow"
                Layout.fillWidth: true
                label: root.totalLabel
                value: root.totalText
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "okayAction"
            text: "notifications_buttons_okay"
            action: () => {
                if (root.route)
                    root.route.dismiss();
            }
        }
    ]
}
