pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// A coin that needs a destination tag or memo besides the address.
DialogFrame {
    id: root

    objectName: "tagWarningDialog"
    accessibleName: titleText.shownText

    titleData: [
        BaseText {
            id: titleText
            Layout.fillWidth: true
            text: "warning"
            textStyleType: TextStyleTypes.MediumTitle
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.sizedHeight(Responsive.Low)
            NotFittedText {
                Layout.fillWidth: true
                text: "deposit_tag_warning"
                maxLines: 4
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "deposit_tag_warning_2"
                maxLines: 4
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "understoodAction"
            text: "i_understand"
            action: () => {
                if (root.route)
                    root.route.close(true);
            }
        }
    ]
}
