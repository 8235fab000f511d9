pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.ProTrade

// The trading tab while no pair is selected: the exchange's logo and subtitle, the navigation links and the
// pair search list.
Flickable {
    id: root

    objectName: "proTradeScreen"
    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + Responsive.responsiveHeight(6)
    boundsBehavior: Flickable.StopAtBounds

    readonly property list<string> links: ["accounts_tab_assets", "CONVERT", "account_text", "accounts_tab_wallet"]

    function navigate(index: int) {
        switch (index) {
        case 0:
            HomeViewModel.setTabBar(1);
            break;
        case 1:
            HomeViewModel.openQuickTrade(true);
            break;
        case 2:
            HomeViewModel.setTabBar(0);
            break;
        default:
            HistoryRowActions.openWallet(true);
        }
    }

    ColumnLayout {
        id: column
        width: root.width - Responsive.responsiveSize * 6
        x: Responsive.responsiveSize * 3
        y: Responsive.responsiveHeight(3)
        spacing: Responsive.responsiveHeight(3)

        BaseLogo {
            Layout.alignment: Qt.AlignHCenter
            heightFactor: 9
        }
        BaseText {
            objectName: "appSubTitle"
            Layout.alignment: Qt.AlignHCenter
            text: "app_sub_title"
            capitalizeAll: true
            textStyleType: TextStyleTypes.SmallLabel
        }
        CustomDivider {
            Layout.fillWidth: true
        }
        RowLayout {
            objectName: "navLinks"
            Layout.alignment: Qt.AlignRight
            Layout.preferredHeight: Responsive.responsiveSize * 3.2
            Repeater {
                model: root.links.length
                RowLayout {
                    id: link
                    required property int index
                    CustomVerticalDivider {
                        visible: link.index > 0
                        Layout.preferredHeight: Responsive.responsiveSize * 2.5
                        Layout.leftMargin: Responsive.responsiveSize * 1.4
                        Layout.rightMargin: Responsive.responsiveSize * 1.4
                        thickness: Responsive.responsiveSize * 0.4
                        color: KitColors.or(Theme.highlightColor, "#2196F3")
                    }
                    BaseText {
                        text: root.links[link.index]
                        capitalizeAll: true
                        textStyleType: TextStyleTypes.MediumLabel
                        clickAction: () => root.navigate(link.index)
                    }
                }
            }
        }
        PairSearchList {
            objectName: "pairSearchList"
            Layout.fillWidth: true
        }
    }
}
