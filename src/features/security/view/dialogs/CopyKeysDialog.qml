pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Security

// The new API key and its secret, shown whole this once.
DialogFrame {
    id: root

    titleData: [
        DialogTitleRow {
            Layout.fillWidth: true
            icon: "apiKeyCreated"
            text: "DEVELOPERS_TOKENS_POPUP_CREATED_TITLE"
            color: Theme.inactiveTextColor
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.preferredWidth: root.contentWidth
            spacing: Responsive.sizedHeight(Responsive.Low)
            NotFittedText {
                Layout.fillWidth: true
                text: "DEVELOPERS_TOKENS_POPUP_CREATED_TEXT_1"
                color: Theme.inactiveTextColor
                maxLines: 4
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "DEVELOPERS_TOKENS_POPUP_CREATED_TEXT_2"
                color: Theme.inactiveTextColor
                maxLines: 4
            }
            BaseText {
                Layout.fillWidth: true
                text: "DEVELOPERS_TOKENS_POPUP_API_KEY_LABEL"
                textAlign: "left"
            }
            CopyableCode {
                objectName: "keyBox"
                Layout.fillWidth: true
                code: SecurityViewModel.lastKey
            }
            BaseText {
                Layout.fillWidth: true
                text: "DEVELOPERS_TOKENS_POPUP_SECRET_KEY_LABEL"
                textAlign: "left"
            }
            CopyableCode {
                objectName: "secretBox"
                Layout.fillWidth: true
                code: SecurityViewModel.lastSecret
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "closeAction"
            text: "CLOSE_TEXT"
            action: () => {
                if (root.route)
                    root.route.close(true);
            }
        }
    ]
}
