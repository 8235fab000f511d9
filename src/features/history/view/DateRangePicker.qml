pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History

// The custom period's date-range picker: a month grid where the first day picked starts the range and the second
// ends it, and the two dates as text fields (yyyy-MM-dd) for the keyboard. OK hands the range on; cancel, Escape or
// a tap outside changes nothing. Off mobile it stands centred at 27 % of the window's width and 55 % of its height.
Popup {
    id: root

    // Gives the date texts.
    required property HistoryScreenState screenState
    property date initialStart: new Date()
    property date initialEnd: new Date()
    readonly property date firstDate: new Date(Date.now() - 43800 * 86400000)
    readonly property date lastDate: new Date(Date.now() + 86400000)

    property date start: root.initialStart
    property date end: root.initialEnd
    property bool picking: false
    property int shownYear: root.end.getFullYear()
    property int shownMonth: root.end.getMonth()

    signal rangeChosen(date start, date end)

    function ymd(d: date): string {
        return root.screenState.dayText(d);
    }
    function parse(text: string): var {
        const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text.trim());
        if (!m)
            return null;
        const d = new Date(Number(m[1]), Number(m[2]) - 1, Number(m[3]));
        if (d.getMonth() !== Number(m[2]) - 1 || d < root.dayOf(root.firstDate) || d > root.lastDate)
            return null;
        return d;
    }
    // Black or white, whichever reads better on the colour (a day in the range sits on the highlight colour).
    function readableOn(background: color): color {
        const lin = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
        const l = 0.2126 * lin(background.r) + 0.7152 * lin(background.g) + 0.0722 * lin(background.b);
        return 1.05 / (l + 0.05) >= (l + 0.05) / 0.05 ? "#ffffff" : "#000000";
    }
    function dayOf(d: date): date {
        return new Date(d.getFullYear(), d.getMonth(), d.getDate());
    }
    function pick(d: date): void {
        if (!root.picking || d < root.start) {
            root.start = d;
            root.end = d;
            root.picking = true;
        } else {
            root.end = d;
            root.picking = false;
        }
    }
    readonly property bool valid: startField.parsed !== null && endField.parsed !== null
                                  && startField.parsed <= endField.parsed

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: Responsive.isMobile ? parent.width : Math.max(parent.width * 0.27, 340)
    height: Responsive.isMobile ? parent.height : Math.max(parent.height * 0.55, 420)
    x: (parent.width - width) / 2
    y: (parent.height - height) / 2
    padding: Responsive.responsiveSize * 1.5
    onOpened: {
        root.start = root.initialStart;
        root.end = root.initialEnd;
        root.picking = false;
        root.shownYear = root.end.getFullYear();
        root.shownMonth = root.end.getMonth();
        startField.text = root.ymd(root.start);
        endField.text = root.ymd(root.end);
        startField.forceActiveFocus();
    }
    onStartChanged: startField.text = root.ymd(root.start)
    onEndChanged: endField.text = root.ymd(root.end)

    background: Rectangle {
        radius: 8
        color: KitColors.or(Theme.sidebarPopupColor, "black")
        border.width: 1
        border.color: KitColors.or(Theme.inactiveTextColor, "grey")
    }

    // A child rather than the content item: a deferred content item may not hold the fields' ids.
    ColumnLayout {
        anchors.fill: parent
        spacing: Responsive.responsiveSize
        Accessible.role: Accessible.Dialog
        Accessible.name: "Date range"

        RowLayout {
            Layout.fillWidth: true
            spacing: Responsive.responsiveSize
            TextField {
                id: startField
                objectName: "rangeStartField"
                readonly property var parsed: root.parse(startField.text)
                Layout.fillWidth: true
                placeholderText: "yyyy-MM-dd"
                color: KitColors.or(Theme.textColor, "white")
                Accessible.name: "Start date"
                onEditingFinished: if (startField.parsed) root.start = startField.parsed
            }
            BaseText { text: "-"; translated: false; color: Theme.textColor }
            TextField {
                id: endField
                objectName: "rangeEndField"
                readonly property var parsed: root.parse(endField.text)
                Layout.fillWidth: true
                placeholderText: "yyyy-MM-dd"
                color: KitColors.or(Theme.textColor, "white")
                Accessible.name: "End date"
                onEditingFinished: if (endField.parsed) root.end = endField.parsed
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Text {
                text: "‹"
                textFormat: Text.PlainText
                color: KitColors.or(Theme.textColor, "white")
                font.pixelSize: Responsive.responsiveSize * 3
                PressArea {
                    name: "Previous month"
                    onActivated: {
                        if (root.shownMonth === 0) {
                            root.shownMonth = 11;
                            root.shownYear -= 1;
                        } else {
                            root.shownMonth -= 1;
                        }
                    }
                }
            }
            BaseText {
                Layout.fillWidth: true
                text: root.screenState.monthText(root.shownYear, root.shownMonth)
                translated: false
                color: Theme.textColor
            }
            Text {
                text: "›"
                textFormat: Text.PlainText
                color: KitColors.or(Theme.textColor, "white")
                font.pixelSize: Responsive.responsiveSize * 3
                PressArea {
                    name: "Next month"
                    onActivated: {
                        if (root.shownMonth === 11) {
                            root.shownMonth = 0;
                            root.shownYear += 1;
                        } else {
                            root.shownMonth += 1;
                        }
                    }
                }
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            delegate: Text {
                required property string shortName
                text: shortName
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                color: KitColors.or(Theme.inactiveTextColor, "grey")
            }
        }
        DayGrid {
            id: grid
            objectName: "rangeDays"
            year: root.shownYear
            month: root.shownMonth
            Layout.fillWidth: true
            Layout.fillHeight: true
            delegate: Rectangle {
                id: day
                required property int index
                readonly property date value: grid.dayAt(day.index)
                readonly property bool inRange: day.value >= root.dayOf(root.start) && day.value <= root.dayOf(root.end)
                readonly property bool allowed: day.value >= root.dayOf(root.firstDate) && day.value <= root.lastDate
                Layout.fillWidth: true
                Layout.fillHeight: true
                // One size for every day, so the columns share the width evenly.
                implicitWidth: dayText.implicitHeight * 2
                implicitHeight: dayText.implicitHeight * 1.6
                radius: 4
                color: day.inRange ? KitColors.or(Theme.highlightColor, "#E040FB") : "transparent"
                opacity: day.value.getMonth() === root.shownMonth ? 1 : 0.4
                Text {
                    id: dayText
                    anchors.centerIn: parent
                    text: day.value.getDate()
                    textFormat: Text.PlainText
                    color: day.inRange ? root.readableOn(day.color)
                         : day.allowed ? KitColors.or(Theme.textColor, "white")
                                       : KitColors.or(Theme.inactiveTextColor, "grey")
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: day.allowed
                    onClicked: root.pick(day.value)
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            Button {
                objectName: "rangeCancel"
                text: Translations.revision >= 0 ? Translations.tr("CANCEL") : ""
                Accessible.name: text
                onClicked: root.close()
            }
            Button {
                objectName: "rangeOk"
                text: "OK"
                enabled: root.valid
                Accessible.name: text
                onClicked: {
                    root.rangeChosen(startField.parsed, endField.parsed);
                    root.close();
                }
            }
        }
    }
}
