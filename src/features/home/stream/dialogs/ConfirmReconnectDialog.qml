pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// Explains reconnecting; confirm runs the reconnect (the route's confirm work) and closes with true.
DialogFrame {
    id: root

    accessibleName: Translations.revision >= 0 ? Translations.tr("reconnect") : ""

    titleData: [
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Responsive.sizedWidth(Responsive.Low)
            spacing: Responsive.responsiveWidth(1.8)
            BaseIcon {
                icon: "replay"
                size: Responsive.responsiveSize * 5.5
                color: Theme.textColor
            }
            BaseText {
                objectName: "titleText"
                Layout.fillWidth: true
                text: "reconnect"
                textAlign: "left"
                textStyleType: TextStyleTypes.LargeTitle
            }
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: Responsive.responsiveSize
            spacing: 0
            Item {
                Layout.preferredHeight: Responsive.responsiveHeight(1)
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "reconnect_resolve_description"
                textAlign: "left"
                maxLines: 4
            }
            Item {
                Layout.preferredHeight: Responsive.responsiveHeight(2.5)
            }
            NotFittedText {
                Layout.fillWidth: true
                text: "sure_to_reconnect"
                textAlign: "left"
                maxLines: 4
            }
            Item {
                Layout.preferredHeight: Responsive.responsiveHeight(0.6)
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
            id: confirmAction
            objectName: "confirmAction"
            text: "reconnect"
            busyConfirm: true
            action: () => {
                if (root.route)
                    root.route.confirm(true);
            }
        }
    ]
}
