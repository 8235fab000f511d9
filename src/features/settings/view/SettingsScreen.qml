pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History
import Mirvex.Settings

// The user's settings as the exchange keeps them. A desktop or tablet window gets one tab a section with one save
// button for the tab shown; a mobile window gets expandable sections, each with its own save button. Switching
// tabs, opening another section or leaving the page drops unsaved edits.
Flickable {
    id: root
    objectName: "settingsScreen"

    readonly property SettingsViewModel vm: SettingsViewModel
    readonly property bool mobile: Responsive.isMobile
    readonly property var tabLabels: ["USER_SETTINGS_TITLE_NOTIFICATION", "USER_SETTINGS_TITLE_INTERFACE",
                                      "USER_SETTINGS_TITLE_LANGUAGE", "USER_SETTINGS_TITLE_AUDIO_CUE", "account_text"]
    readonly property color inactiveColor: KitColors.or(Theme.inactiveTextColor, "grey")

    contentWidth: width
    contentHeight: page.implicitHeight + 2 * page.y
    clip: true
    boundsBehavior: root.mobile ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Component.onDestruction: {
        root.vm.setDefault(false);
        root.vm.mobileOptionIndex = 0;
    }

    ColumnLayout {
        id: page
        x: Responsive.sizedWidth(root.mobile ? Responsive.Low : Responsive.Med)
        y: Responsive.sizedHeight(Responsive.Low)
        width: root.width - 2 * page.x
        spacing: Responsive.responsiveHeight(1, 1.5)

        AccountTitleRow {
            titleKey: "accounts_tab_settings"
            icon: IconKeys.named("settingTab")
        }
        // Laid out by anchors: a row layout here kept the sizes of its first pass on a phone, when the label was
        // still wrapped narrow, and the help link hung over the next line.
        Item {
            Layout.fillWidth: true
            implicitHeight: Math.max(settingsLabel.implicitHeight, needHelp.implicitHeight, helpIcon.implicitHeight)
            NotFittedText {
                id: settingsLabel
                anchors.left: parent.left
                anchors.right: needHelp.left
                anchors.rightMargin: 5
                anchors.verticalCenter: parent.verticalCenter
                text: "accounts_tab_settings"
                textStyleType: TextStyleTypes.MediumBody
                maxLines: 4
            }
            BaseTextButton {
                id: needHelp
                objectName: "needHelp"
                anchors.right: helpIcon.left
                anchors.rightMargin: 5
                anchors.verticalCenter: parent.verticalCenter
                width: needHelp.implicitWidth
                height: needHelp.implicitHeight
                text: "need_help_text"
                underline: true
                capitalizeAll: true
                textStyleType: TextStyleTypes.LargeLabel
                pressedAction: () => root.vm.openHelp()
            }
            BaseImage {
                id: helpIcon
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: helpIcon.implicitWidth
                height: helpIcon.implicitHeight
                path: IconKeys.named("questionMark")
                widthFactor: 2.3
                color: Theme.highlightColor
            }
        }
        NotFittedText {
            Layout.fillWidth: true
            text: "USER_SETTINGS_TITLE_TEXT_1"
        }
        NotFittedText {
            Layout.fillWidth: true
            text: "USER_SETTINGS_TITLE_TEXT_2"
            color: root.inactiveColor
        }
        BaseText {
            objectName: "versionText"
            visible: !root.mobile || !root.vm.signedIn
            Layout.fillWidth: true
            translated: false
            text: "App " + AppVersion.versionText
            textAlign: "center"
            textStyleType: TextStyleTypes.SmallBody
            color: root.inactiveColor
        }

        // A guest: the sign-in card; on a mobile window the invitation on the side-bar colour.
        AccountContainer {
            visible: !root.vm.signedIn
            Layout.fillWidth: true
            color: root.mobile ? KitColors.or(Theme.sidebarPopupColor, "transparent") : "transparent"
            horizontalPadding: root.mobile ? Responsive.sizedWidth(Responsive.LowMed) : 0
            verticalPadding: root.mobile ? Responsive.sizedHeight(Responsive.Low) : 0
            Loader {
                objectName: "signInCard"
                active: !root.vm.signedIn
                width: parent.width
                source: root.mobile ? "qrc:/qt/qml/Mirvex/Summary/view/NonLoggedInView.qml"
                                    : "qrc:/qt/qml/Mirvex/Summary/view/CardNonLoggedInView.qml"
            }
        }

        // The tabbed page.
        GenericTabBar {
            objectName: "settingsTabs"
            visible: root.vm.signedIn && !root.mobile
            Layout.preferredWidth: Math.min(page.width, Responsive.responsiveSize * 140)
            maxWidthFactor: 140
            titles: root.tabLabels
            currentIndex: root.vm.tabIndex
            onTabPressed: index => root.vm.setTabBar(index)
        }
        SettingsSectionTitle {
            objectName: "sectionTitle"
            visible: root.vm.signedIn && !root.mobile
            Layout.fillWidth: true
            option: root.vm.tabIndex
        }
        AccountContainer {
            visible: root.vm.signedIn && !root.mobile
            Layout.fillWidth: true
            SettingsOptionView {
                objectName: "sectionContent"
                active: root.vm.signedIn && !root.mobile
                width: parent.width
                option: root.vm.tabIndex
            }
        }
        ActionButton {
            objectName: "saveAction"
            visible: root.vm.signedIn && !root.mobile
            Layout.alignment: Qt.AlignHCenter
            text: "SETTING_BUTTON"
            enabled: root.vm.canSave
            busy: root.vm.busy
            // The section shown when the button is pressed is the one saved.
            action: () => root.vm.saveSection(root.vm.tabIndex)
        }

        // The mobile list.
        Loader {
            objectName: "mobileSections"
            active: root.vm.signedIn && root.mobile
            visible: active
            Layout.fillWidth: true
            source: "MobileSettingsList.qml"
        }
    }
}
