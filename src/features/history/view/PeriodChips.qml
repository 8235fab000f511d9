pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History

// The six period chips of the history filters: all, one day, one week, one month, three months and the custom range.
RowLayout {
    id: root

    required property HistoryScreenState screenState

    spacing: Responsive.responsiveWidth(0.6, 0.4)

    Repeater {
        model: [
            { key: "all", values: [], translated: true },
            { key: "ONE_DAY", values: [], translated: true },
            { key: "ONE_WEEK", values: [], translated: true },
            { key: "MONTH", values: ["1"], translated: true },
            { key: "MONTH", values: ["3"], translated: true },
            { key: "Custom", values: [], translated: false }
        ]
        delegate: Rectangle {
            id: chip
            required property var modelData
            required property int index
            readonly property bool selected: root.screenState.periodOption === chip.index
            readonly property string label: {
                void Translations.revision;
                if (!chip.modelData.translated)
                    return chip.modelData.key;
                const values = chip.modelData.values;
                const key = values.length > 0 ? Translations.pluralKey(chip.modelData.key, Number(values[0]))
                                              : chip.modelData.key;
                return Translations.tr(key, values);
            }
            objectName: "periodChip" + chip.index
            implicitWidth: chipText.implicitWidth + Responsive.responsiveSize * 1.6
            implicitHeight: chipText.implicitHeight + Responsive.responsiveSize * 0.8
            radius: 5
            color: chip.selected ? KitColors.or(Theme.fieldsColor, "transparent") : "transparent"
            border.width: chip.selected ? 1 : 0
            border.color: KitColors.or(Theme.inactiveTextColor, "grey")
            BaseText {
                id: chipText
                anchors.centerIn: parent
                text: chip.label
                translated: false
                textStyleType: TextStyleTypes.MediumLabel
                color: chip.selected ? Theme.textColor : Theme.inactiveTextColor
            }
            PressArea {
                name: chip.label
                role: Accessible.RadioButton
                checkable: true
                checked: chip.selected
                onActivated: root.screenState.setPeriod(chip.index)
            }
        }
    }
}
