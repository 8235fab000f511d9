import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History
import Mirvex.Security

// The security page: two-factor authentication, password, API keys, the local PIN, sessions and the login history
// under one tab bar; a visitor sees the sign-in card instead.
Flickable {
    id: root

    property HistoryScreenState screenState: HistoryScreenState {}
    readonly property int tab: SecurityViewModel.tabIndex
    readonly property bool otpOn: SecurityViewModel.otpEnabled

    function show(index: int): void {
        SecurityViewModel.setTabBar(index);
    }
    // Whichever way the page came to its tab (its own bar, a link that set the tab before or after the page was
    // built), the tab's list loads.
    function loadShownTab(): void {
        if (root.tab === 2)
            SecurityPageActions.selectTab(2);
        else if ((root.tab === 4 || root.tab === 5) && root.screenState.signedIn)
            root.screenState.openSecurityList(root.tab === 4 ? HistoryScreenState.Sessions : HistoryScreenState.Logins);
    }
    // The tab takes its first value while the page is being built, which counts as a change as well: only a page
    // that is built follows the tab, and it loads the tab it opens on once, after clearing the last visit's keys.
    property bool built: false
    onTabChanged: {
        if (root.built)
            root.loadShownTab();
    }

    objectName: "securityScreen"
    contentWidth: width
    contentHeight: page.implicitHeight + 2 * page.y
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Component.onCompleted: {
        SecurityPageActions.pageOpened();
        root.built = true;
        root.loadShownTab();
    }
    Component.onDestruction: SecurityPageActions.pageClosed()

    ColumnLayout {
        id: page
        x: Responsive.responsiveSize * (Responsive.isMobile ? 5 : 20) / 2.5
        y: Responsive.responsiveSize * 6 / 2.5
        width: root.width - 2 * page.x
        spacing: Responsive.responsiveHeight(1, 1.5)

        AccountTitleRow {
            titleKey: "accounts_TAB_SECURITY"
            icon: IconKeys.named("securityTab")
        }
        RowLayout {
            Layout.fillWidth: true
            NotFittedText {
                Layout.fillWidth: true
                text: "accounts_TAB_SECURITY"
                textStyleType: TextStyleTypes.MediumBody
                maxLines: 4
            }
            BaseTextButton {
                objectName: "needHelp"
                text: "need_help_text"
                underline: true
                capitalizeAll: true
                pressedAction: () => SecurityPageActions.openHelp()
            }
            BaseImage {
                path: IconKeys.named("questionMark")
                widthFactor: 2.3
                color: Theme.highlightColor
            }
        }
        NotFittedText {
            Layout.fillWidth: true
            text: "account_security_title_text"
            textStyleType: TextStyleTypes.SmallBody
            maxLines: 6
        }

        Loader {
            objectName: "signInCard"
            active: !root.screenState.signedIn
            visible: active
            Layout.fillWidth: true
            source: "qrc:/qt/qml/Mirvex/Summary/view/CardNonLoggedInView.qml"
        }

        GenericTabBar {
            objectName: "securityTabs"
            visible: root.screenState.signedIn
            Layout.preferredWidth: Math.min(page.width, Responsive.responsiveSize * 125)
            maxWidthFactor: 125
            tabHeight: Responsive.responsiveSize * (Responsive.isMobile ? 12 : 10)
            titles: ["account_security_otp_title", "account_security_change_password_title",
                     "developer_section_title", "PIN", "Sessions", "Login History"]
            translatedCount: 3
            currentIndex: root.tab
            onTabPressed: index => root.show(index)
        }

        TwoFactorStatus {
            visible: root.screenState.signedIn && root.tab === 0
            Layout.fillWidth: true
            otpOn: root.otpOn
        }
        AccountContainer {
            visible: root.screenState.signedIn && root.tab === 1
            Layout.fillWidth: true
            ChangePassView {
                id: passwordForm
                width: parent.width
            }
        }
        AccountContainer {
            visible: root.screenState.signedIn && root.tab === 2
            Layout.fillWidth: true
            ApiKeyView {
                width: parent.width
                otpOn: root.otpOn
                onEnableTwoFactor: root.show(0)
            }
        }
        AccountContainer {
            visible: root.screenState.signedIn && root.tab === 3
            Layout.fillWidth: true
            PinView {
                width: parent.width
            }
        }
        AccountContainer {
            visible: root.screenState.signedIn && (root.tab === 4 || root.tab === 5)
            Layout.fillWidth: true
            Loader {
                width: parent.width
                active: root.tab === 4 || root.tab === 5
                sourceComponent: root.tab === 4 ? sessionsList : loginsList
            }
        }

        Item {
            visible: root.screenState.signedIn && root.tab !== 2 && root.tab < 4
            Layout.preferredHeight: Responsive.responsiveHeight(1, 1.5)
        }
        ActionButton {
            objectName: "twoFactorAction"
            visible: root.screenState.signedIn && root.tab === 0
            Layout.alignment: Qt.AlignHCenter
            text: root.otpOn ? "account_security_otp_content_disable" : "account_security_otp_content_enable"
            icon: root.otpOn ? secureIcon : checkIcon
            action: () => SecurityPageActions.toggleTwoFactor()
        }
        ActionButton {
            objectName: "changePasswordAction"
            visible: root.screenState.signedIn && root.tab === 1
            enabled: SecurityViewModel.filledPasswordCount === 3
            Layout.alignment: Qt.AlignHCenter
            text: "account_security_change_password_form_button"
            action: () => {
                // An invalid form shows its messages and sends nothing.
                if (passwordForm.customValidate())
                    SecurityPageActions.changePassword();
            }
        }
        ActionButton {
            objectName: "setPinAction"
            visible: root.screenState.signedIn && root.tab === 3
            enabled: SecurityViewModel.pinValid
            Layout.alignment: Qt.AlignHCenter
            text: SecurityViewModel.hasStoredPin ? "Reset PIN" : "Set PIN"
            translated: false
            action: () => SecurityPageActions.setPin()
        }
    }

    Component {
        id: secureIcon
        BaseImage {
            path: IconKeys.named("secureIcon")
            heightFactor: 4 * (Responsive.isMobile ? 0.6 : 1.2)
            color: Theme.textColor
        }
    }
    Component {
        id: checkIcon
        BaseImage {
            path: IconKeys.named("check")
            heightFactor: 3.3 * (Responsive.isMobile ? 0.6 : 1.2)
            color: Theme.textColor
        }
    }

    // These frames hold row builders that the paged list of another file builds, which a bound component may
    // not enter under Qt 6.4: the file stays unbound and its components read the page's id from the file's scope.
    // qmllint disable unqualified compiler
    Component {
        id: sessionsList
        SessionsHistoryList { objectName: "sessionsFrame"; screenState: root.screenState }
    }
    Component {
        id: loginsList
        LoginsHistoryList { objectName: "loginsFrame"; screenState: root.screenState }
    }
    // qmllint enable unqualified compiler
}
