import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Home
import Mirvex.ProTrade
import Mirvex.QuickTrade
import Mirvex.Summary

// The digital assets page: highlight cards, filters with search, and the coin table. Its content owns its own
// view model; while the summary shows a coin's information or the fees page here, the content makes way for it.
Flickable {
    id: root

    property bool isInSummary: false
    readonly property SummaryViewModel summary: SummaryViewModel
    readonly property bool mobile: Responsive.isMobile
    readonly property int screenType: root.summary.summaryScreenType
    readonly property bool showsCoin: root.screenType === SummaryScreenTypes.CoinInfo
    readonly property bool showsFees: root.screenType === SummaryScreenTypes.FeesLimits && !root.isInSummary

    objectName: "assetsScreen"
    implicitHeight: page.implicitHeight + page.y * 2
    contentWidth: width
    contentHeight: implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Rectangle {
        parent: root
        anchors.fill: parent
        z: -1
        visible: !root.isInSummary
        color: KitColors.or(Theme.baseBackgroundColor, Theme.isLight ? "#f8f8f8" : "#121316")
    }

    Component.onCompleted: SummaryNavigation.assetsPageStarted()
    Component.onDestruction: SummaryNavigation.assetsPageEnded()

    ColumnLayout {
        id: page
        x: root.mobile ? 0 : Responsive.responsiveWidth(3)
        y: Responsive.responsiveSize * (root.mobile ? 4 : 3)
        width: root.width - 2 * x
        spacing: Responsive.heightUnit * 2

        Loader {
            objectName: "assetsCoinPane"
            active: root.showsCoin
            visible: active
            Layout.fillWidth: true
            Layout.preferredHeight: item ? (item as Item).implicitHeight : 0
            sourceComponent: AssetInfoDetails {}
        }
        Loader {
            objectName: "assetsFeesPane"
            active: root.showsFees
            visible: active
            Layout.fillWidth: true
            Layout.preferredHeight: item ? Math.max((item as Item).implicitHeight, root.height * 0.8) : 0
            source: root.showsFees ? "qrc:/qt/qml/Mirvex/History/fees_limits/FeesLimitsScreen.qml" : ""
        }

        // --- the page
        RowLayout {
            visible: !root.showsCoin && !root.showsFees && !root.mobile
            spacing: Responsive.responsiveWidth(1)
            BaseImage {
                path: IconKeys.revision >= 0 ? IconKeys.named("assetsScreen") : ""
                widthFactor: 3
                color: Theme.textColor
            }
            BaseText {
                text: "digital_assets"
                textStyleType: TextStyleTypes.LargeBody
                fontWeight: Font.DemiBold
            }
        }
        GoBackText {
            visible: !root.showsCoin && !root.showsFees && root.isInSummary
            Layout.alignment: root.mobile ? Qt.AlignHCenter : Qt.AlignLeft
        }
        Rectangle {
            visible: !root.showsCoin && !root.showsFees && !root.mobile
            Layout.fillWidth: true
            implicitHeight: 1
            color: KitColors.or(Theme.textColor, "white")
        }
        RowLayout {
            visible: !root.showsCoin && !root.showsFees && !root.mobile
            Layout.fillWidth: true
            NotFittedText {
                Layout.fillWidth: true
                Layout.preferredWidth: 12
                text: "digital_assets_info"
                textAlign: "start"
                textStyleType: TextStyleTypes.MediumLabel
            }
            RowLayout {
                Layout.preferredWidth: 9
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop | Qt.AlignRight
                spacing: Responsive.responsiveWidth(2)
                Item { Layout.fillWidth: true }
                Repeater {
                    // deposit, quick trade, markets
                    model: [5, 0, 3]
                    BaseText {
                        required property int modelData
                        text: ClickableNav.labelKey(modelData)
                        capitalizeAll: true
                        color: Theme.highlightColor
                        textStyleType: TextStyleTypes.MediumLabel
                        clickAction: () => ClickableNav.navigate(modelData, !Responsive.isMobile)
                    }
                }
            }
        }
        BaseText {
            visible: !root.showsCoin && !root.showsFees && root.mobile
            Layout.alignment: Qt.AlignHCenter
            text: "digital_assets"
            textStyleType: TextStyleTypes.SmallDisplay
        }
        NotFittedText {
            visible: !root.showsCoin && !root.showsFees && root.mobile
            Layout.fillWidth: true
            Layout.leftMargin: Responsive.responsiveWidth(3)
            Layout.rightMargin: Responsive.responsiveWidth(3)
            text: "highlights_description"
            textStyleType: TextStyleTypes.SmallBody
        }
        Loader {
            id: content
            objectName: "assetsContent"
            active: !root.showsCoin && !root.showsFees
            visible: active
            Layout.fillWidth: true
            Layout.preferredHeight: item ? (item as Item).implicitHeight : 0
            sourceComponent: AssetsContent {}
        }
    }
}
