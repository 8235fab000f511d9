pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A sortable column title: the title and the sort arrows, aligned to the end; a click calls `tapAction`.
Item {
    id: root

    property var tapAction: null
    property string title
    property var sortState: undefined

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        anchors.fill: parent
        spacing: Responsive.responsiveWidth(0.4)
        Item { Layout.fillWidth: true }
        NotFittedText {
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            text: root.title
            textStyleType: TextStyleTypes.LargeLabel
            textAlign: "end"
            maxLines: 4
        }
        UpDownIconColumn {
            sortState: root.sortState
        }
    }
    PressArea {
        name: Translations.revision >= 0 ? Translations.tr(root.title) : root.title
        clearsFocus: false
        onActivated: KitActions.run(root.tapAction)
    }
}
