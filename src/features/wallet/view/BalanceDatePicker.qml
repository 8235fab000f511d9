pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A calendar of one month at a time between `firstDay` and `lastDay`; a day outside them cannot be picked.
Popup {
    id: root

    property date firstDay: new Date()
    property date lastDay: new Date()
    property date initialDay: new Date()
    property int month: root.initialDay.getMonth()
    property int year: root.initialDay.getFullYear()
    signal picked(date day)

    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }
    function dayKey(d: date): int {
        return d.getFullYear() * 10000 + d.getMonth() * 100 + d.getDate()
    }
    function selectable(d: date): bool {
        const key = root.dayKey(d)
        return key >= root.dayKey(root.firstDay) && key <= root.dayKey(root.lastDay)
    }
    function step(months: int): void {
        let m = root.month + months
        let y = root.year
        while (m < 0) { m += 12; y -= 1 }
        while (m > 11) { m -= 12; y += 1 }
        root.month = m
        root.year = y
    }
    // Only a day of the shown month inside the allowed span is taken.
    function choose(d: date): void {
        if (d.getMonth() === root.month && root.selectable(d))
            root.picked(d)
    }
    readonly property bool canGoBack: root.year * 12 + root.month > root.firstDay.getFullYear() * 12 + root.firstDay.getMonth()
    readonly property bool canGoForward: root.year * 12 + root.month < root.lastDay.getFullYear() * 12 + root.lastDay.getMonth()

    objectName: "balanceDatePicker"
    modal: true
    focus: true
    x: parent ? (parent.width - width) / 2 : 0
    y: Responsive.responsiveHeight(4)
    padding: Responsive.responsiveWidth(2)
    onOpened: {
        root.month = root.initialDay.getMonth()
        root.year = root.initialDay.getFullYear()
        // The keyboard starts on the day already chosen.
        grid.cursor = root.initialDay.getDate()
        grid.forceActiveFocus()
    }

    background: Rectangle {
        color: KitColors.or(Theme.baseBackgroundColor, "#202020")
        border.color: KitColors.alpha(KitColors.or(Theme.textColor, "white"), 0.3)
        radius: 6
    }
    ColumnLayout {
        Accessible.role: Accessible.Dialog
        Accessible.name: root.translate("select_date")
        spacing: Responsive.responsiveHeight(0.6)
        RowLayout {
            Layout.fillWidth: true
            BaseIconButton {
                objectName: "previousMonth"
                icon: "chevron_left"
                accessibleName: "previous month"
                pressedAction: root.canGoBack ? () => root.step(-1) : null
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: grid.title
                textFormat: Text.PlainText
                color: KitColors.or(Theme.textColor, "white")
                font.bold: true
            }
            BaseIconButton {
                objectName: "nextMonth"
                icon: "chevron_right"
                accessibleName: "next month"
                pressedAction: root.canGoForward ? () => root.step(1) : null
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            delegate: Text {
                required property string shortName
                text: shortName
                horizontalAlignment: Text.AlignHCenter
                color: KitColors.or(Theme.inactiveTextColor, "grey")
            }
        }
        DayGrid {
            id: grid
            objectName: "monthGrid"
            readonly property int monthDays: new Date(root.year, root.month + 1, 0).getDate()
            property int cursor: 1
            Layout.fillWidth: true
            Layout.preferredWidth: Responsive.responsiveSize * 60
            month: root.month
            year: root.year
            activeFocusOnTab: true
            readonly property date firstDay: new Date(root.year, root.month, 1)
            // Month and year as the locale writes them.
            readonly property string title: Qt.formatDateTime(grid.firstDay, "MMMM yyyy")
            Accessible.role: Accessible.Table
            Accessible.name: grid.title
            Keys.onLeftPressed: grid.cursor = Math.max(1, grid.cursor - 1)
            Keys.onRightPressed: grid.cursor = Math.min(grid.monthDays, grid.cursor + 1)
            Keys.onUpPressed: grid.cursor = Math.max(1, grid.cursor - 7)
            Keys.onDownPressed: grid.cursor = Math.min(grid.monthDays, grid.cursor + 7)
            Keys.onReturnPressed: root.choose(new Date(root.year, root.month, grid.cursor))
            Keys.onEnterPressed: root.choose(new Date(root.year, root.month, grid.cursor))
            delegate: Rectangle {
                id: cell
                required property int index
                readonly property date value: grid.dayAt(cell.index)
                readonly property bool inMonth: cell.value.getMonth() === root.month
                readonly property bool canPick: cell.inMonth && root.selectable(cell.value)
                readonly property bool isInitial: root.dayKey(cell.value) === root.dayKey(root.initialDay)
                Layout.fillWidth: true
                implicitWidth: Responsive.responsiveSize * 8
                implicitHeight: Responsive.responsiveSize * 6
                radius: 4
                color: cell.isInitial ? KitColors.or(Theme.highlightColor, "#5D63FF") : "transparent"
                border.width: grid.activeFocus && cell.inMonth && cell.value.getDate() === grid.cursor ? 1.5 : 0
                border.color: KitColors.or(Theme.textColor, "white")
                Text {
                    anchors.centerIn: parent
                    text: cell.value.getDate()
                    textFormat: Text.PlainText
                    color: KitColors.or(Theme.textColor, "white")
                    opacity: cell.canPick ? 1 : 0.3
                    visible: cell.inMonth
                }
                Accessible.role: Accessible.Button
                Accessible.name: cell.value.toDateString()
                Accessible.ignored: !cell.inMonth
                Accessible.onPressAction: root.choose(cell.value)
                MouseArea {
                    anchors.fill: parent
                    enabled: cell.canPick
                    onClicked: root.choose(cell.value)
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            BaseTextButton {
                objectName: "cancelPick"
                text: "CANCEL"
                pressedAction: () => root.close()
            }
        }
    }
}
