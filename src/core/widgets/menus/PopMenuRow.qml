pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A FullWidthPopMenu in a bordered card with a title and an optional note. Bind `currentValue` to the view
// model's value to follow it.
GridLayout {
    id: root

    property var items: []
    property string title: ""
    property string note: ""
    property string currentValue: ""
    property bool enabledWhenEmpty: false
    property bool translateTitle: false
    property color textColor: KitColors.or(Theme.textColor, "white")
    function translate(key: string): string {
        return Translations.revision >= 0 ? Translations.tr(key) : key
    }
    readonly property alias popMenu: popMenu

    signal itemSelected(string item)

    columns: Responsive.isMobile ? 1 : 2
    rowSpacing: Responsive.responsiveHeight(0.8)
    columnSpacing: 0

    Text {
        visible: root.title !== ""
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        text: root.translateTitle ? root.translate(root.title) : root.title
        textFormat: Text.PlainText
        color: root.textColor
        font.pixelSize: Responsive.responsiveSize * (Responsive.isMobile ? 2.6 : 2.2)
    }
    ColumnLayout {
        Layout.fillWidth: Responsive.isMobile
        Layout.preferredWidth: Responsive.isMobile ? -1 : Responsive.widthUnit * 28
        Layout.alignment: Qt.AlignTop
        spacing: 0
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: popMenu.implicitHeight
            radius: 5
            color: "transparent"
            border.width: 1
            border.color: root.textColor
            FullWidthPopMenu {
                id: popMenu
                anchors.fill: parent
                items: root.items
                currentValue: root.currentValue
                enabled: root.items.length > 0 || root.enabledWhenEmpty
                padding: Responsive.responsiveSize
                onItemSelected: item => root.itemSelected(item)
            }
        }
        Text {
            visible: root.note !== ""
            Layout.fillWidth: true
            Layout.topMargin: Responsive.responsiveHeight(0.7)
            text: root.translate(root.note)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 4
            color: root.textColor
            font.pixelSize: Responsive.responsiveSize * 2.1
        }
    }
}
