pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A label and its field: on mobile the label above a full-width field; on desktop the label at the row's start
// and the field, 32 % of the window wide, at its end.
GridLayout {
    id: root

    property string label
    property bool translateLabel: true
    property bool capitalizeAllWords: true
    property var labelColor: undefined
    default property alias field: holder.data
    readonly property real fieldWidth: Responsive.isMobile ? root.width : Responsive.windowWidth * 0.32

    columns: Responsive.isMobile ? 1 : 2
    columnSpacing: Responsive.responsiveWidth(2)
    rowSpacing: Responsive.responsiveSize * 0.5

    NotFittedText {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        text: root.label
        translated: root.translateLabel
        capitalizeAllWords: root.capitalizeAllWords
        color: root.labelColor
        textAlign: "start"
        maxLines: 2
        textStyleType: TextStyleTypes.SmallBody
    }
    ColumnLayout {
        id: holder
        Layout.preferredWidth: root.fieldWidth
        Layout.maximumWidth: root.fieldWidth
        Layout.fillWidth: Responsive.isMobile
        spacing: 0
    }
}
