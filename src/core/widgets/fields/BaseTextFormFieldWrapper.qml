pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// Sets a field's margin and size limits and shows an optional error line under it.
Item {
    id: root

    // Theme's QColor getters are read by name: their type is unknown to the QML tooling.
    function _themeColor(name: string): var {
        return Theme[name]
    }

    default property alias fieldData: holder.data
    // Size limits; negative takes the defaults (75 % / 40 % of the window width, 30 % of its height).
    property real maximumWidth: -1
    property real maximumHeight: -1
    // A message shown under the field whatever the validation says; undefined shows no line ("" still does).
    property var errorText: undefined
    property var errorSizeFactor: undefined
    property color errorColor: KitColors.or(root._themeColor("errorTextColor"), "#F44336")

    readonly property real _maxWidth: root.maximumWidth >= 0 ? root.maximumWidth : Responsive.flatWidth(75, 40)
    readonly property real _maxHeight: root.maximumHeight >= 0 ? root.maximumHeight : Responsive.flatHeight(30)
    readonly property real _margin: Responsive.responsiveHeight(0.65, 1.0)

    implicitWidth: Math.min(root._maxWidth, column.implicitWidth)
    implicitHeight: Math.min(root._maxHeight, column.implicitHeight) + 2 * root._margin

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.topMargin: root._margin
        anchors.bottomMargin: root._margin
        spacing: 0

        ColumnLayout {
            id: holder
            Layout.fillWidth: true
            spacing: 0
        }
        CustomFieldError {
            visible: root.errorText !== undefined && root.errorText !== null
            text: root.errorText === undefined || root.errorText === null ? "" : String(root.errorText)
            sizeFactor: root.errorSizeFactor
            errorColor: root.errorColor
            Layout.fillWidth: true
        }
    }
}
