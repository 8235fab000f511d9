pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History

// A session or login-history row (row 0 is the header): an open/close button and four columns of values drawn as
// plain text; open, the row shows its detail lines on the inactive colour. The header titles are shown as written.
Rectangle {
    id: root

    property var rowItem: null
    property int rowIndex: 0
    property var titles: []
    property var roles: []
    property var weights: []
    property var factors: []
    // {label, role} per detail line.
    property var details: []
    property Component statusCell: null
    property bool expanded: false

    readonly property bool header: root.rowItem === null || root.rowItem === undefined
    readonly property real weightSum: root.weights.reduce((a, w) => a + w, 0)
    function cellWidth(i: int): real {
        return Responsive.isMobile ? root.factors[i] * Responsive.windowWidth * 0.05
                                   : root.width * root.weights[i] / root.weightSum;
    }
    function value(role: string): string {
        if (root.header)
            return "";
        const v = root.rowItem[role];
        return v === undefined || v === null || v === "" ? "-" : String(v);
    }

    implicitWidth: Responsive.isMobile ? root.factors.reduce((a, f) => a + f, 0) * Responsive.windowWidth * 0.05 : 600
    implicitHeight: column.implicitHeight + 2 * Responsive.responsiveSize
    color: root.expanded ? KitColors.or(Theme.inactiveColor, "grey") : "transparent"

    ColumnLayout {
        id: column
        y: Responsive.responsiveSize
        width: Responsive.isMobile ? root.implicitWidth : root.width
        spacing: Responsive.responsiveHeight(0.6, 1.6)

        RowLayout {
            spacing: 0
            Item {
                Layout.preferredWidth: root.cellWidth(0)
                Layout.minimumWidth: root.cellWidth(0)
                Layout.maximumWidth: root.cellWidth(0)
                Layout.preferredHeight: toggle.implicitHeight
                Text {
                    id: toggle
                    objectName: "rowToggle"
                    visible: !root.header
                    anchors.left: parent.left
                    text: root.expanded ? "⊟" : "⊞"
                    textFormat: Text.PlainText
                    color: KitColors.or(Theme.inactiveTextColor, "grey")
                    font.pixelSize: Responsive.responsiveSize * 3
                    Accessible.ignored: true
                    PressArea {
                        enabled: !root.header
                        name: root.expanded ? "Close details" : "Open details"
                        checkable: true
                        checked: root.expanded
                        onActivated: root.expanded = !root.expanded
                    }
                }
            }
            Repeater {
                model: root.roles.length
                delegate: Item {
                    id: cell
                    required property int index
                    readonly property bool status: root.roles[cell.index] === "status" && root.statusCell !== null
                    Layout.preferredWidth: root.cellWidth(cell.index + 1)
                    Layout.minimumWidth: root.cellWidth(cell.index + 1)
                    Layout.maximumWidth: root.cellWidth(cell.index + 1)
                    Layout.preferredHeight: Math.max(headerText.implicitHeight, valueText.implicitHeight,
                                                     statusLoader.implicitHeight)
                    BaseText {
                        id: headerText
                        visible: root.header
                        anchors.left: parent.left
                        text: root.titles[cell.index]
                        translated: false
                        textAlign: "start"
                        fontWeight: Font.Black
                        textStyleType: TextStyleTypes.LargeLabel
                    }
                    NotFittedText {
                        id: valueText
                        objectName: "cell_" + root.roles[cell.index]
                        visible: !root.header && !cell.status
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.rightMargin: 4
                        text: cell.status ? "" : root.value(root.roles[cell.index])
                        translated: false
                        maxLines: 4
                        color: Theme.textColor
                        textStyleType: TextStyleTypes.LargeLabel
                    }
                    Loader {
                        id: statusLoader
                        active: !root.header && cell.status
                        anchors.left: parent.left
                        sourceComponent: root.statusCell
                    }
                }
            }
        }
        Repeater {
            model: root.expanded && !root.header ? root.details : []
            delegate: RowLayout {
                id: detail
                required property var modelData
                Layout.leftMargin: Responsive.sizedWidth(Responsive.MedHigh)
                Layout.rightMargin: Responsive.sizedWidth(Responsive.MedHigh)
                spacing: 0
                BaseText {
                    text: detail.modelData.label
                    translated: false
                    textAlign: "start"
                    textStyleType: TextStyleTypes.LargeLabel
                }
                NotFittedText {
                    objectName: "detail_" + detail.modelData.role
                    Layout.fillWidth: true
                    text: root.header ? "" : String(root.rowItem[detail.modelData.role] ?? "")
                    translated: false
                    color: Responsive.isMobile ? Theme.textColor : Theme.inactiveTextColor
                    textStyleType: TextStyleTypes.LargeLabel
                }
            }
        }
    }
}
