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
        MonthGrid {
            id: grid
            objectName: "monthGrid"
            Layout.fillWidth: true
            Layout.preferredWidth: Responsive.responsiveSize * 60
            month: root.month
            year: root.year
            focusPolicy: Qt.StrongFocus
            property int cursor: 1
            Keys.onLeftPressed: grid.cursor = Math.max(1, grid.cursor - 1)
            Keys.onRightPressed: grid.cursor = Math.min(31, grid.cursor + 1)
            Keys.onUpPressed: grid.cursor = Math.max(1, grid.cursor - 7)
            Keys.onDownPressed: grid.cursor = Math.min(31, grid.cursor + 7)
            Keys.onReturnPressed: {
                const d = new Date(root.year, root.month, grid.cursor)
                if (d.getMonth() === root.month && root.selectable(d))
                    root.picked(d)
            }
            delegate: Rectangle {
                id: cell
                required property var model
                readonly property bool inMonth: cell.model.month === root.month
                readonly property bool canPick: cell.inMonth && root.selectable(cell.model.date)
                readonly property bool isInitial: root.dayKey(cell.model.date) === root.dayKey(root.initialDay)
                implicitWidth: Responsive.responsiveSize * 8
                implicitHeight: Responsive.responsiveSize * 6
                radius: 4
                color: cell.isInitial ? KitColors.or(Theme.highlightColor, "#5D63FF") : "transparent"
                border.width: grid.activeFocus && cell.inMonth && cell.model.day === grid.cursor ? 1.5 : 0
                border.color: KitColors.or(Theme.textColor, "white")
                Text {
                    anchors.centerIn: parent
                    text: cell.model.day
                    color: KitColors.or(Theme.textColor, "white")
                    opacity: cell.canPick ? 1 : 0.3
                    visible: cell.inMonth
                }
                Accessible.role: Accessible.Button
                Accessible.name: cell.model.date.toDateString()
            }
            onClicked: date => {
                if (date.getMonth() === root.month && root.selectable(date))
                    root.picked(date)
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
