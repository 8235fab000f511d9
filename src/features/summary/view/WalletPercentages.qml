pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Summary

// The ring's legend: every coin with its share, largest value first, "Others" coins included.
ListView {
    id: root

    required property WalletAllocationModel allocation

    orientation: ListView.Horizontal
    clip: true
    interactive: contentWidth > width
    spacing: 0
    implicitHeight: Responsive.heightUnit * (Responsive.isMobile ? 15 : 9)
    model: root.allocation.loading ? 8 : root.allocation.legend
    Accessible.role: Accessible.List
    Accessible.name: Translations.revision >= 0 ? Translations.tr("summary_account_assets") : ""

    delegate: RowLayout {
        id: item
        required property int index
        required property var modelData
        readonly property bool loading: root.allocation.loading
        height: ListView.view.height
        spacing: 0

        CustomVerticalDivider {
            visible: item.index > 0
            Layout.fillHeight: true
            thickness: 0.2
            indent: 4
            endIndent: 4
            color: KitColors.or(Theme.inactiveTextColor, "grey")
        }
        ColumnLayout {
            Layout.leftMargin: Responsive.responsiveWidth(1.5)
            Layout.rightMargin: Responsive.responsiveWidth(1.5)
            Layout.alignment: Qt.AlignVCenter
            spacing: Responsive.heightUnit * 0.5


            ShimmeredWidget {
                visible: item.loading
                still: root.allocation.stalled
                Layout.alignment: Qt.AlignHCenter
                circle: true
                widthFactor: 4
                heightFactor: 4
                millisecondsDelay: item.index * 300
            }
            ShimmeredWidget {
                visible: item.loading
                still: root.allocation.stalled
                widthFactor: 7
                heightFactor: 3.3
                millisecondsDelay: item.index * 300
            }
            Text {
                visible: !item.loading
                Layout.alignment: Qt.AlignHCenter
                text: item.loading ? "" : item.modelData.code
                textFormat: Text.PlainText
                color: KitColors.or(Theme.textColor, "white")
                font.letterSpacing: 0.8
                font.family: "Open Sans"
                font.pixelSize: Responsive.responsiveSize * (Responsive.isMobile ? 3.2 : 1.8)
            }
            Text {
                visible: !item.loading
                Layout.alignment: Qt.AlignHCenter
                text: item.loading ? "" : item.modelData.percent
                textFormat: Text.PlainText
                color: KitColors.or(Theme.inactiveTextColor, "grey")
                font.letterSpacing: 0.8
                font.family: "Open Sans"
                font.pixelSize: Responsive.responsiveSize * (Responsive.isMobile ? 3.2 : 1.8)
            }
        }
    }
}
