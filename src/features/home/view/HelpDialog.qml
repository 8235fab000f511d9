pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Home

// Helpful resources: the help desk, the documentation or community link, the tutorial and the app version.
// Its confirm opens the help desk and leaves the dialog open.
DialogFrame {
    id: root

    readonly property bool mobile: Responsive.isMobile

    accessibleName: Translations.revision >= 0 ? Translations.tr("helpful_resources_text") : ""

    // One resource: an icon, a gap and a text with one tappable placeholder.
    component ResourceRow: RowLayout {
        id: row

        property string icon
        property real iconWidthFactor: Responsive.isMobile ? 5.2 : 6.0
        property string text
        property bool translated: true
        property string linkText
        property bool linkTranslated: true
        property var linkAction: null

        Layout.fillWidth: true
        spacing: Responsive.responsiveWidth(1.6, 3)

        BaseImage {
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: implicitWidth
            Layout.preferredHeight: implicitHeight
            path: IconKeys.revision >= 0 ? IconKeys.named(row.icon) : ""
            color: Theme.textColor
            widthFactor: row.iconWidthFactor
        }
        NotFittedText {
            objectName: row.objectName + "Text"
            Layout.fillWidth: true
            text: row.text
            translated: row.translated
            textAlign: "start"
            maxLines: 3
            textStyleType: Responsive.isMobile ? TextStyleTypes.SmallBody : TextStyleTypes.MediumBody
            replaceValues: [{
                    value: row.linkText,
                    translate: row.linkTranslated,
                    color: KitColors.or(Theme.highlightColor, "#7b61ff"),
                    onTap: row.linkAction
                }]
        }
    }

    titleData: [
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            BaseImage {
                objectName: "questionMark"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: implicitWidth
                Layout.preferredHeight: implicitHeight
                path: IconKeys.revision >= 0 ? IconKeys.named("questionMark") : ""
                color: Theme.textColor
                widthFactor: 10
            }
            BaseText {
                objectName: "titleText"
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                Layout.topMargin: Responsive.sizedHeight(root.mobile ? Responsive.Low : Responsive.Med)
                Layout.bottomMargin: Responsive.sizedHeight(root.mobile ? Responsive.Low : Responsive.Med)
                text: "helpful_resources_text"
                textStyleType: TextStyleTypes.SmallDisplay
            }
            CustomDivider {
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                thickness: 1.2
                color: Theme.textColor
            }
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: Responsive.sizedHeight(Responsive.ExtremeLow)
            spacing: 0

            ResourceRow {
                objectName: "helpDeskRow"
                icon: "laptop"
                text: "help_resource_guide_text"
                linkText: "help_resource_guide_contact_us"
                linkAction: () => HelpLinks.openContactUs()
            }
            ResourceRow {
                objectName: "communityRow"
                Layout.topMargin: Responsive.responsiveHeight(1.4, 4)
                icon: "telegram"
                text: Translations.revision >= 0 ? Translations.tr("help_telegram_text") + "\n{0}" : ""
                translated: false
                linkText: "help_telegram_link"
                linkAction: () => HelpLinks.openCommunity()
            }
            ResourceRow {
                objectName: "tutorialRow"
                Layout.topMargin: Responsive.responsiveHeight(1.8, 5)
                icon: "appInfo"
                iconWidthFactor: 4
                text: HelpLinks.tutorialText()
                translated: false
                linkText: "here"
                linkTranslated: false
                linkAction: () => HelpLinks.openWalkthrough()
            }
            BaseText {
                objectName: "versionText"
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                Layout.topMargin: Responsive.responsiveHeight(1, 3)
                text: "App " + AppVersion.versionText
                translated: false
                textStyleType: TextStyleTypes.LargeLabel
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "backAction"
            text: Translations.revision >= 0 ? Translations.tr("back_text").toUpperCase() : ""
            translated: false
            action: () => {
                if (DialogViewModel.isCompleted && root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            objectName: "supportAction"
            text: Translations.revision >= 0 ? Translations.tr("request_reset_password_support").toUpperCase() : ""
            translated: false
            busyConfirm: true
            action: () => HelpLinks.openContactUs()
        }
    ]
}
