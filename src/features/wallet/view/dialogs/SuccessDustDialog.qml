pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// What a small-balance conversion brought in.
DialogFrame {
    id: root

    objectName: "successDustDialog"
    accessibleName: titleText.shownText

    property string receivedText: ""

    titleData: [
        ColumnLayout {
            Layout.fillWidth: true
            BaseImage {
                Layout.alignment: Qt.AlignHCenter
                path: IconKeys.revision >= 0 ? IconKeys.named("successConvertDust") : ""
                heightFactor: 8
            }
            BaseText {
                id: titleText
                Layout.fillWidth: true
                text: "SUCCESS_DUST_CONVERSION"
                fontWeight: Font.ExtraBold
            }
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            CustomDivider { Layout.fillWidth: true; customIndent: 0 }
            BaseText { Layout.fillWidth: true; text: "YOU_RECEIVED" }
            BaseText {
                objectName: "dustReceived"
                Layout.fillWidth: true
                text: root.receivedText
                translated: false
                fontWeight: Font.Bold
                textStyleType: TextStyleTypes.LargeDisplay
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "closeAction"
            text: "CLOSE_TEXT"
            action: () => {
                if (DialogViewModel.isCompleted && root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            objectName: "viewHistoryAction"
            text: "VIEW_HISTORY"
            busyConfirm: true
            action: () => {
                if (root.route)
                    root.route.confirm(true);
            }
        }
    ]
}
