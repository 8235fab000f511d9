pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// After a withdrawal request: the exchange holds it until the user confirms it from an e-mail.
DialogFrame {
    id: root

    titleData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
            BaseImage {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: implicitWidth
                Layout.preferredHeight: implicitHeight
                path: IconKeys.revision >= 0 ? IconKeys.named("confirmEmail") : ""
                color: Theme.textColor
                heightFactor: Responsive.isMobile ? 8 : 10
            }
            BaseText {
                Layout.fillWidth: true
                text: "WITHDRAW_PAGE_CONFIRM_VIA_EMAIL"
                capitalizeAllWords: true
                fontWeight: Font.Bold
                textStyleType: TextStyleTypes.MediumTitle
            }
            CustomDivider {
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
            }
        }
    ]
    contentData: [
        NotFittedText {
            objectName: "noticeText"
            Layout.preferredWidth: root.contentWidth
            text: {
                void Translations.revision;
                return Translations.tr("WITHDRAW_PAGE_CONFIRM_VIA_EMAIL_1") + " "
                        + Translations.tr("WITHDRAW_PAGE_CONFIRM_VIA_EMAIL_2") + " "
                        + Translations.tr("WITHDRAW_PAGE_CONFIRM_VIA_EMAIL_3");
            }
            translated: false
            textAlign: "left"
            maxLines: 9
        }
    ]
    actionData: [
        DialogAction {
            objectName: "okayAction"
            text: "notifications_buttons_okay"
            action: () => {
                if (root.route)
                    root.route.close(true);
            }
        }
    ]
}
