import QtQuick
import QtQuick.Layouts

// One month in whole weeks: six rows of seven days from the locale's first day of the week, with the days of the
// months before and after that fill the first and last week. Each day is made by `delegate`, which gets its `index`;
// `dayAt` gives its date. Laid out here rather than by the calendar grid control: that control writes a "pressed"
// value into each day's context, which a bound delegate's context refuses with a warning per day.
GridLayout {
    id: root

    property int year: new Date().getFullYear()
    // 0 for January, as in a date.
    property int month: new Date().getMonth()
    property alias delegate: days.delegate
    readonly property date firstShown: {
        const first = new Date(root.year, root.month, 1);
        const offset = (first.getDay() - Qt.locale().firstDayOfWeek + 7) % 7;
        return new Date(root.year, root.month, 1 - offset);
    }
    readonly property int dayCount: 42

    function dayAt(index: int): date {
        return new Date(root.firstShown.getFullYear(), root.firstShown.getMonth(), root.firstShown.getDate() + index);
    }

    columns: 7
    rowSpacing: 2
    columnSpacing: 2

    Repeater {
        id: days
        model: root.dayCount
    }
}
