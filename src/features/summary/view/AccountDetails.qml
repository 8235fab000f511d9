pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.Summary

// The account details card: the explanation texts, every tier of the exchange and the detail of the picked tier
// with its requirements.
ColumnLayout {
    id: root

    required property TierCardsModel tiers
    property var scrollTo: null
    readonly property bool ready: HomeViewModel.isDataLoaded
    readonly property var shown: root.tiers.shownTier

    objectName: "accountDetails"
    spacing: Responsive.heightUnit

    NotFittedText {
        Layout.fillWidth: true
        text: "summary_account_details"
        textAlign: "start"
        textStyleType: TextStyleTypes.LargeBody
    }
    Repeater {
        model: ["summary_account_details_txt_1", "summary_account_details_txt_2", "summary_account_details_txt_3",
                "summary_account_details_txt_4"]
        NotFittedText {
            required property string modelData
            Layout.fillWidth: true
            text: modelData
            textAlign: "start"
            textStyleType: TextStyleTypes.SmallBody
        }
    }
    Item { implicitHeight: Responsive.isMobile ? 0 : Responsive.heightUnit * 4 }
    LoadingIndicator {
        objectName: "tiersLoading"
        visible: !root.ready
        Layout.alignment: Qt.AlignHCenter
        sizeFactor: 13
    }
    GridLayout {
        visible: root.ready
        Layout.fillWidth: true
        columns: Responsive.isMobile ? 1 : 2
        columnSpacing: Responsive.responsiveWidth(4)
        rowSpacing: Responsive.heightUnit * 2
        ColumnLayout {
            id: tierList
            objectName: "tierList"
            Layout.preferredWidth: Responsive.isMobile ? -1 : Responsive.responsiveWidth(60)
            Layout.fillWidth: Responsive.isMobile
            Layout.alignment: Qt.AlignTop
            Layout.row: Responsive.isMobile ? 1 : 0
            spacing: 0
            Repeater {
                model: root.tiers.tiers
                ColumnLayout {
                    id: tierRow
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 0
                    TierItem {
                        objectName: "tierItem" + tierRow.index
                        Layout.fillWidth: true
                        tier: tierRow.modelData
                        highlighted: tierRow.modelData.hasId && root.shown.hasId
                                     && tierRow.modelData.id === root.shown.id
                        onTapped: {
                            root.tiers.selectTier(tierRow.modelData.hasId ? tierRow.modelData.id : -1);
                            if (root.scrollTo)
                                root.scrollTo(detail);
                        }
                    }
                    CustomDivider {
                        Layout.fillWidth: true
                        visible: tierRow.index < root.tiers.tiers.length - 1
                        thickness: 1
                    }
                }
            }
        }
        ColumnLayout {
            id: detail
            objectName: "selectedAccount"
            Layout.preferredWidth: Responsive.isMobile ? -1 : Responsive.responsiveWidth(95)
            Layout.fillWidth: Responsive.isMobile
            Layout.row: 0
            Layout.column: Responsive.isMobile ? 0 : 1
            spacing: Responsive.heightUnit
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: Responsive.responsiveWidth(4)
                TierImage {
                    tier: root.shown
                    sizeFactor: Responsive.isMobile ? 8 : 18
                }
                ColumnLayout {
                    Layout.maximumWidth: Responsive.responsiveWidth(60)
                    spacing: Responsive.heightUnit
                    NotFittedText {
                        objectName: "shownTierName"
                        Layout.fillWidth: true
                        text: root.shown.hasTier ? root.shown.name : ""
                        capitalize: true
                        translated: false
                        textAlign: "start"
                        textStyleType: TextStyleTypes.LargeBody
                    }
                    NotFittedText {
                        Layout.fillWidth: true
                        text: root.shown.hasTier ? root.shown.description : ""
                        translated: false
                        maxLines: 5
                        textAlign: "start"
                        textStyleType: TextStyleTypes.SmallBody
                    }
                    BaseTextButton {
                        text: "summary_view_fee_structure"
                        capitalizeAll: true
                        textAlign: "start"
                        color: Theme.highlightColor
                        textStyleType: TextStyleTypes.SmallBody
                        pressedAction: () => SummaryNavigation.openFeesLimits(!Responsive.isMobile)
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                BaseText {
                    text: "summary_requirements"
                    color: Theme.inactiveTextColor
                    textStyleType: TextStyleTypes.SmallBody
                }
                Item { Layout.fillWidth: true }
                BaseText {
                    text: "status"
                    color: Theme.inactiveTextColor
                    textStyleType: TextStyleTypes.SmallBody
                }
            }
            CustomDivider { Layout.fillWidth: true }
            HtmlView {
                objectName: "requirements"
                Layout.fillWidth: true
                Layout.margins: Responsive.responsiveWidth(1)
                visible: root.shown.hasNote === true
                html: root.shown.hasNote === true ? root.shown.note : ""
            }
            ElevatedTextButton {
                objectName: "upgradeButton"
                Layout.fillWidth: true
                Layout.preferredHeight: Responsive.responsiveSize * (Responsive.isMobile ? 12 : 7.5)
                text: "summary_request_account_upgrade"
                fillColor: Theme.highlightColor
                pressedAction: () => SummaryNavigation.openHelp()
            }
        }
    }

    // One tier of the list: its picture and its name in capitals, highlighted while it is the shown tier.
    component TierItem: Item {
        id: item
        required property var tier
        property bool highlighted: false
        signal tapped
        implicitHeight: itemRow.implicitHeight + Responsive.heightUnit * 2
        RowLayout {
            id: itemRow
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            spacing: Responsive.responsiveWidth(4)
            TierImage {
                tier: item.tier
            }
            NotFittedText {
                Layout.fillWidth: true
                text: item.tier.name
                translated: false
                capitalizeAll: true
                textAlign: "start"
                color: item.highlighted ? Theme.highlightColor : undefined
                textStyleType: TextStyleTypes.SmallBody
            }
        }
        PressArea {
            name: item.tier.name
            onActivated: item.tapped()
        }
    }
}
