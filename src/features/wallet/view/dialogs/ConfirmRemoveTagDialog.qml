pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// A withdrawal to a tag coin without its tag: only the confirm button lets the "no tag" tick through.
DialogFrame {
    id: root

    objectName: "confirmRemoveTagDialog"
    accessibleName: titleText.shownText

    titleData: [
        BaseText {
            id: titleText
            Layout.fillWidth: true
            text: "remove_tag"
            textStyleType: TextStyleTypes.MediumTitle
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.sizedHeight(Responsive.Low)
            NotFittedText {
                Layout.fillWidth: true
                text: "remove_tag_desc_1"
                maxLines: 4
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "remove_tag_desc_2"
                maxLines: 4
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
            objectName: "confirmAction"
            text: "confirm_remove_tag"
            action: () => {
                if (root.route)
                    root.route.close(true);
            }
        }
    ]
}
