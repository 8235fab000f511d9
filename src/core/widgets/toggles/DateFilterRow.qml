pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The one-week / one-month / three-month choice; starts at one week. A tap on the selected option does nothing.
RowLayout {
    id: root

    property var options: DateFilterOptions.all()
    property color textColor: KitColors.or(Theme.textColor, "white")
    property color inactiveTextColor: KitColors.or(Theme.inactiveTextColor, "grey")
    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }
    property int selected: DateFilterOptions.OneWeek

    signal optionSelected(int option)

    function _onOptionSelected(option: int): void {
        if (option === root.selected)
            return
        root.selected = option
        root.optionSelected(option)
    }

    spacing: 0
    Repeater {
        model: root.options
        delegate: Rectangle {
            id: option
            required property int modelData
            readonly property bool isSelected: option.modelData === root.selected

            objectName: "option_" + DateFilterOptions.textKey(option.modelData)
            Layout.leftMargin: Responsive.responsiveSize
            Layout.rightMargin: Responsive.responsiveSize
            implicitWidth: label.implicitWidth + 2 * Responsive.allPadding(Responsive.ExtremeLow)
            implicitHeight: label.implicitHeight + 2 * Responsive.allPadding(Responsive.ExtremeLow)
            radius: 5
            color: "transparent"
            border.width: option.isSelected ? 1 : 0
            border.color: root.textColor

            Text {
                id: label
                anchors.centerIn: parent
                text: root.translate(DateFilterOptions.textKey(option.modelData))
                textFormat: Text.PlainText
                color: option.isSelected ? root.textColor : root.inactiveTextColor
                font.family: TextStyles.family(TextStyleTypes.SmallBody)
                font.weight: option.isSelected ? Font.Bold : Font.Normal
                font.pixelSize: TextStyles.fontSize(TextStyleTypes.SmallBody, Responsive.windowWidth, Responsive.windowHeight)
            }
            PressArea {
                name: label.text
                role: Accessible.RadioButton
                checkable: true
                checked: option.isSelected
                clearsFocus: false
                markRadius: option.radius
                onActivated: root._onOptionSelected(option.modelData)
            }
        }
    }
}
