pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Summary

// The estimate of a small-balance conversion: the ticked coins, what they yield, the fee and a note.
DialogFrame {
    id: root

    objectName: "convertDustDialog"
    accessibleName: titleText.shownText

    property var coins: []
    property string totalText: ""
    property string feeText: ""
    property var noteValues: []
    readonly property int columns: Math.max(1, Math.min(3, root.coins.length))

    titleData: [
        ColumnLayout {
            Layout.fillWidth: true
            BaseImage {
                Layout.alignment: Qt.AlignHCenter
                path: IconKeys.revision >= 0 ? IconKeys.named("convertDust") : ""
                color: Theme.textColor
                heightFactor: 8
            }
            BaseText {
                id: titleText
                Layout.fillWidth: true
                text: "CONVERT_DUST"
                textStyleType: TextStyleTypes.LargeDisplay
            }
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.responsiveHeight(0.8)
            CustomDivider { Layout.fillWidth: true; customIndent: 0 }
            BaseText { Layout.fillWidth: true; text: "ASSETS_CONVERTED" }
            GridLayout {
                objectName: "dustCoinGrid"
                Layout.fillWidth: true
                columns: root.columns
                Repeater {
                    model: root.coins
                    delegate: IconAndName {
                        required property var modelData
                        Layout.fillWidth: true
                        coinCode: modelData.code
                        coinName: modelData.name !== "" ? modelData.name : modelData.code.toUpperCase()
                        logo: modelData.logo
                    }
                }
            }
            CustomDivider { Layout.fillWidth: true; customIndent: 0 }
            RowLayout {
                Layout.fillWidth: true
                BaseText { text: "YOU_WILL_GET"; Layout.fillWidth: true; textAlign: "start" }
                BaseText {
                    objectName: "dustEstimateTotal"
                    text: root.totalText
                    translated: false
                    fontWeight: Font.Bold
                }
            }
            CustomDivider { Layout.fillWidth: true; customIndent: 0; color: KitColors.alpha(Theme.textColor, 0.6) }
            RowLayout {
                Layout.fillWidth: true
                BaseText { text: "CONVERSION_FEE"; Layout.fillWidth: true; textAlign: "start" }
                BaseText { objectName: "dustFee"; text: root.feeText; translated: false }
            }
            CustomDivider { Layout.fillWidth: true; customIndent: 0; color: KitColors.alpha(Theme.textColor, 0.6) }
            BaseText { Layout.fillWidth: true; text: "PLEASE_NOTE"; color: KitColors.or(Theme.pendingCautionColor, "orange"); textAlign: "start" }
            NotFittedText {
                Layout.fillWidth: true
                text: "CONVERT_DUST_NOTE"
                replaceValues: root.noteValues
                maxLines: 5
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
