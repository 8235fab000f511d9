import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History
import Mirvex.Security

// The security page's session and login-history lists under the account title row; choosing a tab loads its list
// from the first page.
Flickable {
    id: root

    property HistoryScreenState screenState: HistoryScreenState {}
    property int tab: 0

    contentWidth: width
    contentHeight: page.implicitHeight + 2 * page.y
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    function show(index: int): void {
        root.tab = index;
        if (root.screenState.signedIn)
            root.screenState.openSecurityList(index === 0 ? HistoryScreenState.Sessions : HistoryScreenState.Logins);
    }
    Component.onCompleted: root.show(root.tab)

    ColumnLayout {
        id: page
        x: Responsive.sizedWidth(Responsive.isMobile ? Responsive.Low : Responsive.Med)
        y: Responsive.sizedHeight(Responsive.Low)
        width: root.width - 2 * page.x
        spacing: Responsive.responsiveHeight(1, 1.5)

        AccountTitleRow {
            titleKey: "accounts_TAB_SECURITY"
            icon: IconKeys.named("securityTab")
        }
        GenericTabBar {
            objectName: "sessionTabs"
            Layout.preferredWidth: Math.min(page.width, Responsive.responsiveSize * (Responsive.isMobile ? 1000 : 120))
            titles: ["SESSIONS_HISTORY_TITLE", "LOGINS_HISTORY_TITLE"]
            currentIndex: root.tab
            onTabPressed: index => root.show(index)
        }
        Loader {
            active: !root.screenState.signedIn
            visible: active
            Layout.fillWidth: true
            source: "qrc:/qt/qml/Mirvex/Summary/view/CardNonLoggedInView.qml"
        }
        AccountContainer {
            visible: root.screenState.signedIn
            Layout.fillWidth: true
            Loader {
                width: parent.width
                sourceComponent: root.tab === 0 ? sessionsList : loginsList
            }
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
