pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Security

// Names a new API key. Generate has the security code mailed (the route's confirm work) and closes with true.
DialogFrame {
    id: root

    function generate(): void {
        if (root.route)
            root.route.confirm(true);
    }

    titleData: [
        DialogTitleRow {
            Layout.fillWidth: true
            icon: "apiKeyGenerate"
            text: "DEVELOPERS_TOKENS_POPUP_GENERATE_TITLE"
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.preferredWidth: root.contentWidth
            spacing: Responsive.sizedHeight(Responsive.Low)
            NotFittedText {
                Layout.fillWidth: true
                text: "DEVELOPERS_TOKENS_POPUP_GENERATE_TEXT"
                color: Theme.inactiveTextColor
                maxLines: 4
            }
            BaseText {
                Layout.fillWidth: true
                text: "DEVELOPERS_TOKENS_POPUP_FORM_NAME_LABEL"
                textAlign: "left"
            }
            CustomTextFormField {
                objectName: "nameField"
                Layout.fillWidth: true
                hintText: "DEVELOPERS_TOKENS_POPUP_FORM_LABLE_PLACEHOLDER"
                autofocus: true
                initialValue: SecurityViewModel.apiName
                onChanged: text => SecurityViewModel.apiName = text
                onSubmitted: {
                    if (generateAction.enabled)
                        generateAction.press();
                }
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
            id: generateAction
            objectName: "generateAction"
            text: "DEVELOPERS_TOKENS_POPUP_GENERATE"
            enabled: SecurityViewModel.apiName !== ""
            busyConfirm: true
            action: () => root.generate()
        }
    ]
}
