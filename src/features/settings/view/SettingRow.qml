pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// One setting: its label on the left and its control on the right, with a thin divider below.
ColumnLayout {
    id: root

    property string label
    default property alias control: holder.data
    property bool thickDivider: false

    spacing: Responsive.responsiveSize

    RowLayout {
        Layout.fillWidth: true
        spacing: Responsive.responsiveSize * 2
        NotFittedText {
            Layout.fillWidth: true
            text: root.label
            textStyleType: TextStyleTypes.MediumLabel
            maxLines: 4
        }
        Item {
            id: holder
            implicitWidth: childrenRect.width
            implicitHeight: childrenRect.height
        }
    }
    CustomDivider {
        Layout.fillWidth: true
        thickness: root.thickDivider ? 3 : 1
    }
}
