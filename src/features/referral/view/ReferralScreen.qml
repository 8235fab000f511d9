pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History
import Mirvex.Referral

// The referral programme inside the summary page: the summary tab with the earnings and the user's referral
// links, and the history tab with the settled earnings. Each opening loads everything anew behind the overlay;
// leaving resets the page to its summary tab.
Item {
    id: root
    objectName: "referralScreen"

    readonly property ReferralViewModel vm: ReferralViewModel
    readonly property bool mobile: Responsive.isMobile
    readonly property string currency: ReferralScreenState.currency()

    implicitHeight: page.implicitHeight + 2 * page.y

    Component.onCompleted: Qt.callLater(() => root.vm.loadInitialData())
    Component.onDestruction: {
        root.vm.setDefault();
        ReferralScreenState.pageClosed();
    }

    ColumnLayout {
        id: page
        x: Responsive.sizedWidth(root.mobile ? Responsive.Low : Responsive.Med)
        y: Responsive.sizedHeight(Responsive.Low)
        width: root.width - 2 * page.x
        spacing: Responsive.responsiveHeight(1, 1.5)

        AccountTitleRow {
            titleKey: "referral_title"
            icon: "images/referral.svg"
        }
        NotFittedText {
            Layout.fillWidth: true
            text: "referral_subtitle"
            textStyleType: TextStyleTypes.SmallBody
            maxLines: 4
        }
        Loader {
            objectName: "goBackLink"
            source: "qrc:/qt/qml/Mirvex/Summary/view/GoBackText.qml"
        }
        GenericTabBar {
            objectName: "referralTabs"
            Layout.preferredWidth: Math.min(page.width, Responsive.responsiveSize * (root.mobile ? 1000 : 45))
            maxWidthFactor: 45
            titles: ["accounts_tab_summary", "accounts_tab_history"]
            currentIndex: root.vm.tabIndex
            onTabPressed: index => root.vm.tabIndex = index
        }

        ReferralEarningsCard {
            visible: root.vm.tabIndex === 0
            Layout.fillWidth: true
            currency: root.currency
            onHistoryRequested: root.vm.tabIndex = 1
        }
        ReferralLinksCard {
            visible: root.vm.tabIndex === 0
            Layout.fillWidth: true
        }
        ReferralHistoryCard {
            visible: root.vm.tabIndex === 1
            Layout.fillWidth: true
            currency: root.currency
        }
    }

    LoadingOverlay {
        anchors.fill: parent
        isLoading: !root.vm.isDataLoaded
    }
}
