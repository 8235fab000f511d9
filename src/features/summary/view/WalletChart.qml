pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Summary

// The allocation ring: a section per coin worth 8 % or more and one "Others". In the summary card the middle
// opens the wallet and the touched section shows its title; elsewhere the middle names the touched share.
Item {
    id: root

    required property WalletAllocationModel allocation
    property bool showOpenWallet: false
    property bool showCenterPercentage: false
    // Looked up by name: a screen may stand without the summary (the first slice is touched then).
    readonly property var summary: Providers.generation >= 0 ? Providers.get("SummaryViewModel") : null
    readonly property int touchedIndex: root.summary ? root.summary.touchedIndex : 0

    implicitWidth: Responsive.responsiveWidth(32)
    implicitHeight: implicitWidth

    ShimmeredWidget {
        objectName: "ringPlaceholder"
        visible: root.allocation.loading
        still: root.allocation.stalled
        anchors.centerIn: parent
        width: Math.min(root.width, root.height)
        height: width
        circle: true
        widthFactor: 32
        heightFactor: 32
    }
    AllocationRing {
        id: ring
        objectName: "allocationRing"
        visible: !root.allocation.loading
        anchors.fill: parent
        shares: root.allocation.shares
        colors: root.allocation.empty ? [KitColors.or(Theme.inactiveTextColor, "cyan")] : root.allocation.colors
        titles: root.allocation.titles
        touchedIndex: root.allocation.empty ? 0 : root.touchedIndex
        showTitles: root.showOpenWallet
        titleFont: TextStyles.font(root.allocation.empty ? TextStyleTypes.LargeLabel : TextStyleTypes.MediumLabel,
                                   Responsive.windowWidth, Responsive.windowHeight)
        Accessible.role: Accessible.Chart
        Accessible.name: {
            void root.allocation.shares;
            return root.allocation.centerText(root.touchedIndex).replace("\n", " ");
        }
        onTouched: index => {
            if (root.summary)
                root.summary.touchedIndex = index;
        }
    }
    // The middle of the summary card: open the wallet, or say there is nothing yet. Kept inside the ring's hole: on
    // a small ring the texts shrink rather than run over the touched section's title.
    Item {
        id: middle
        objectName: "openWalletMiddle"
        visible: root.showOpenWallet && !root.allocation.loading
        anchors.centerIn: parent
        width: Math.min(Responsive.heightUnit * (Responsive.isMobile ? 9 : 15), ring.holeRadius * 2 * 0.8)
        height: width

        BaseTextButton {
            objectName: "openWalletText"
            visible: !root.allocation.empty
            anchors.centerIn: parent
            width: Math.min(implicitWidth, middle.width)
            text: "open_wallet"
            textStyleType: TextStyleTypes.LargeBody
            color: KitColors.or(Theme.highlightColor, "#5D63FF")
            pressedAction: () => WalletAllocationModel.openWallet(!Responsive.isMobile)
        }
        ColumnLayout {
            visible: root.allocation.empty
            anchors.centerIn: parent
            spacing: 0
            BaseText {
                objectName: "zeroAssetText"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: middle.width
                text: "zero_asset"
                style: ({ family: "Open Sans",
                          pixelSize: Responsive.responsiveSize * (Responsive.isMobile ? 2 : 1.7) })
                color: KitColors.or(Theme.textColor, "white")
            }
            BaseTextButton {
                objectName: "depositAssetsText"
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: middle.width
                text: "deposit_assets"
                buttonTextStyle: ({ family: "Open Sans",
                                    pixelSize: Responsive.responsiveSize * (Responsive.isMobile ? 2 : 1.7) })
                color: KitColors.or(Theme.highlightColor, "#5D63FF")
                pressedAction: () => WalletAllocationModel.openWallet(!Responsive.isMobile)
            }
        }
    }
    Text {
        objectName: "centerPercentage"
        visible: root.showCenterPercentage && !root.allocation.loading
        anchors.centerIn: parent
        horizontalAlignment: Text.AlignHCenter
        text: {
            void root.allocation.shares;
            return root.allocation.centerText(root.touchedIndex);
        }
        textFormat: Text.PlainText
        color: KitColors.or(Theme.textColor, "white")
        font: TextStyles.font(TextStyleTypes.LargeLabel, Responsive.windowWidth, Responsive.windowHeight)
    }
}
