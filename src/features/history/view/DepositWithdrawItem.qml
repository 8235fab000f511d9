pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.History

// One deposit or withdrawal row (row 0 is the header): its cells, and when expanded the address, the transaction
// id and the explorer line. A data row expands by click, Space or Enter; its last cell cancels a pending
// withdrawal or shows the transaction.
Rectangle {
    id: root

    required property HistoryScreenState screenState
    required property int listType
    property var rowItem: null
    property int rowIndex: 0
    property bool expanded: false

    readonly property bool header: root.rowItem === null || root.rowItem === undefined
    readonly property var weights: [5, 3, 4, 3, 6, 3, 3, 2]
    readonly property var mobileShares: [24, 16.5, 24, 16.5, 30, 16.5, 16.5, 16.5]
    readonly property real markWidth: Responsive.responsiveSize * 3
    readonly property real rowWidth: Responsive.isMobile ? Responsive.windowWidth * 1.6 + root.markWidth : width
    function cellWidth(i: int): real {
        if (Responsive.isMobile)
            return Responsive.windowWidth * root.mobileShares[i] / 100;
        return (root.width - root.markWidth) * root.weights[i] / 29;
    }
    function statusColor(status: string): var {
        if (status === "complete")
            return KitColors.or(Theme.doneTextColor, Theme.textColor);
        if (status === "rejected")
            return KitColors.or(Theme.errorTextColor, Theme.textColor);
        return KitColors.or(Theme.pendingCautionColor, Theme.textColor);
    }
    function act(): void {
        const notice = root.screenState.transferAction(root.listType, root.rowIndex - 1);
        if (notice)
            DialogHelpers.showSnackbar(root, root.rowItem.transactionId, {
                title: Translations.tr("WITHDRAW_NOTIFICATION_TRANSACTION_ID"),
                bgColor: Theme.sidebarPopupColor,
                textColor: Theme.textColor
            });
    }

    implicitWidth: Responsive.isMobile ? root.rowWidth : 600
    implicitHeight: column.implicitHeight
    color: root.expanded ? Qt.alpha(KitColors.or(Theme.inactiveColor, "grey"), 0.6)
                         : KitColors.or(Theme.sidebarPopupColor, "transparent")

    PressArea {
        objectName: "expandArea"
        enabled: !root.header
        visible: !root.header
        name: (root.expanded ? "Collapse " : "Expand ") + (root.header ? "" : root.rowItem.coinName + " " + root.rowItem.time)
        checkable: true
        checked: root.expanded
        onActivated: root.expanded = !root.expanded
    }

    ColumnLayout {
        id: column
        width: root.rowWidth
        spacing: 0

        RowLayout {
            spacing: 0
            Layout.topMargin: Responsive.responsiveSize * 0.6
            Layout.bottomMargin: Responsive.responsiveSize * 0.6

            Item {
                Layout.preferredWidth: root.markWidth
                Layout.minimumWidth: root.markWidth
                Layout.maximumWidth: root.markWidth
                Layout.preferredHeight: mark.height
                Text {
                    id: mark
                    visible: !root.header
                    anchors.centerIn: parent
                    text: root.expanded ? "⊟" : "⊞"
                    textFormat: Text.PlainText
                    color: KitColors.or(Theme.inactiveTextColor, "grey")
                    font.pixelSize: Responsive.responsiveSize * 2.2
                    Accessible.ignored: true
                }
            }
            // Currency: icon and name.
            RowLayout {
                Layout.preferredWidth: root.cellWidth(0)
                Layout.minimumWidth: root.cellWidth(0)
                Layout.maximumWidth: root.cellWidth(0)
                Layout.margins: 4
                spacing: 4
                BaseImage {
                    visible: !root.header && root.rowItem.coinIcon !== ""
                    path: root.header ? "" : root.rowItem.coinIcon
                    widthFactor: 2.4
                    isCoin: true
                }
                CellTitle { visible: root.header; key: "currency"; Layout.fillWidth: true }
                CellText {
                    objectName: "coinName"
                    visible: !root.header
                    Layout.fillWidth: true
                    text: root.header ? "" : root.rowItem.coinName
                }
            }
            Item {
                Layout.preferredWidth: root.cellWidth(1)
                Layout.minimumWidth: root.cellWidth(1)
                Layout.maximumWidth: root.cellWidth(1)
                Layout.preferredHeight: Math.max(statusTitle.implicitHeight, statusText.implicitHeight)
                CellTitle { id: statusTitle; visible: root.header; key: "status"; anchors.left: parent.left; anchors.right: parent.right; anchors.margins: 4 }
                CellText {
                    id: statusText
                    objectName: "statusText"
                    visible: !root.header
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: 4
                    text: {
                        void Translations.revision;
                        if (root.header)
                            return "";
                        const t = Translations.tr(root.rowItem.status);
                        return t.charAt(0).toUpperCase() + t.slice(1);
                    }
                    color: root.header ? Theme.textColor : root.statusColor(root.rowItem.status)
                }
            }
            Repeater {
                model: [
                    { title: "AMOUNT", role: "amount" },
                    { title: "fee", role: "fee" },
                    { title: "TIME", role: "time" },
                    { title: "category", role: "category" },
                    { title: "WITHDRAWALS_FORM_NETWORK_LABEL", role: "network" }
                ]
                delegate: Item {
                    id: cell
                    required property var modelData
                    required property int index
                    Layout.preferredWidth: root.cellWidth(cell.index + 2)
                    Layout.minimumWidth: root.cellWidth(cell.index + 2)
                    Layout.maximumWidth: root.cellWidth(cell.index + 2)
                    Layout.preferredHeight: Math.max(cellTitle.implicitHeight, cellText.implicitHeight)
                    CellTitle { id: cellTitle; visible: root.header; key: cell.modelData.title; anchors.left: parent.left; anchors.right: parent.right; anchors.margins: 4 }
                    CellText {
                        id: cellText
                        visible: !root.header
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.margins: 4
                        text: root.header ? "" : root.rowItem[cell.modelData.role]
                    }
                }
            }
            Item {
                Layout.preferredWidth: root.cellWidth(7)
                Layout.minimumWidth: root.cellWidth(7)
                Layout.maximumWidth: root.cellWidth(7)
                Layout.preferredHeight: Math.max(moreTitle.implicitHeight, actionText.implicitHeight)
                CellTitle { id: moreTitle; visible: root.header; key: "more"; anchors.left: parent.left; anchors.right: parent.right; anchors.margins: 4 }
                BaseText {
                    id: actionText
                    objectName: "rowAction"
                    visible: !root.header
                    anchors.left: parent.left
                    anchors.margins: 4
                    text: root.header ? "" : root.rowItem.action
                    textAlign: "start"
                    underline: true
                    textStyleType: TextStyleTypes.LargeLabel
                    color: Theme.textColor
                    clickAction: root.header ? null : () => root.act()
                }
            }
        }

        // The expanded lines, built only when a row is opened: most rows never are.
        Loader {
            id: lines
            active: root.expanded && !root.header
            visible: active
            Layout.fillWidth: true
            Layout.leftMargin: root.markWidth + Responsive.responsiveSize
            Layout.bottomMargin: Responsive.responsiveSize
            source: "DepositWithdrawLines.qml"
        }
        Binding {
            target: lines.item
            property: "rowItem"
            value: root.rowItem
            when: lines.item !== null
        }
        Connections {
            target: lines.item
            ignoreUnknownSignals: true
            function onExplorerRequested() { root.act() }
        }
    }
}
