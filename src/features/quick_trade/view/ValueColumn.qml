pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A caption over a value and its unit; a shimmering box while the value is still loading.
ColumnLayout {
    id: root

    required property string title
    // NaN while loading.
    property real value: NaN
    property string valueText: ""
    property string unit: ""
    property bool isUnitEmphasised: false
    property bool isValueEmphasised: false
    property Component bottomWidget: null

    spacing: Responsive.responsiveSize * 0.6

    BaseText {
        objectName: "valueTitle"
        Layout.fillWidth: true
        text: root.title
        textAlign: "start"
        capitalizeAll: true
        color: Theme.inactiveTextColor
        textStyleType: Responsive.isMobile ? TextStyleTypes.LargeBody : TextStyleTypes.MediumLabel
        style: ({ letterSpacing: 1 })
    }
    Loader {
        Layout.fillWidth: true
        active: root.bottomWidget !== null
        visible: active
        sourceComponent: root.bottomWidget
    }
    RowLayout {
        visible: root.bottomWidget === null
        spacing: Responsive.responsiveSize * 0.8
        ShimmeredWidget {
            objectName: "valueShimmer"
            visible: isNaN(root.value)
            widthFactor: 10
            heightFactor: 4.2
        }
        Text {
            objectName: "valueText"
            visible: !isNaN(root.value)
            text: root.valueText
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: root.valueText + (root.unit !== "" ? " " + root.unit.toUpperCase() : "")
            font.family: "Open Sans"
            font.pixelSize: Responsive.responsiveSize * (Responsive.isMobile ? 6 : 3.6)
            font.weight: root.isValueEmphasised ? Font.Bold : Font.Normal
            color: root.isValueEmphasised ? Theme.textColor : Theme.inactiveTextColor
        }
        BaseText {
            objectName: "valueUnit"
            Layout.alignment: Qt.AlignTop
            Layout.bottomMargin: Responsive.responsiveSize * 0.4
            text: root.unit === "" ? "---" : root.unit.toUpperCase()
            translated: false
            color: root.isUnitEmphasised ? Theme.textColor : Theme.inactiveTextColor
            textStyleType: Responsive.isMobile ? TextStyleTypes.LargeLabel : TextStyleTypes.MediumLabel
        }
    }
}
