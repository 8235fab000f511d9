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

    // The links, as ClickableNav types: assetInfoPage, quickTrade, account, wallet.
    readonly property list<int> links: [8, 0, 1, 2]

    ColumnLayout {
        id: column
        width: root.width - Responsive.responsiveSize * 6
        x: Responsive.responsiveSize * 3
        y: Responsive.responsiveHeight(3)
        spacing: Responsive.responsiveHeight(3)

        BaseLogo {
            objectName: "exchangeLogo"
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
                        text: ClickableNav.labelKey(root.links[link.index])
                        capitalizeAll: true
                        textStyleType: TextStyleTypes.MediumLabel
                        clickAction: () => ClickableNav.navigate(root.links[link.index], !Responsive.isMobile)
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
