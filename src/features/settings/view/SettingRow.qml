pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// One setting: its label on the left and its control on the right, with a thin divider below.
ColumnLayout {
    id: root

    property string label
    // The control, placed after the label in the row.
    default property alias control: row.data
    property bool thickDivider: false

    spacing: Responsive.responsiveSize

    RowLayout {
        id: row
        Layout.fillWidth: true
        spacing: Responsive.responsiveSize * 2
        NotFittedText {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: root.label
            textStyleType: TextStyleTypes.MediumLabel
            maxLines: 4
        }
    }
    CustomDivider {
        Layout.fillWidth: true
        thickness: root.thickDivider ? 3 : 1
    }
}
