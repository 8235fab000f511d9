pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// One row of the connection check: the translated title with ":" and, beside it, the row's value items.
RowLayout {
    id: root

    property string title
    default property alias valueData: valueRow.data

    spacing: Responsive.sizedWidth(Responsive.ExtremeLow)
    BaseText {
        objectName: "rowTitle"
        Layout.alignment: Qt.AlignTop
        text: (Translations.revision >= 0 ? Translations.tr(root.title) : root.title) + ":"
        translated: false
        textAlign: "left"
        fontWeight: Font.Bold
        textStyleType: TextStyleTypes.MediumBody
    }
    RowLayout {
        id: valueRow
        Layout.fillWidth: true
        spacing: Responsive.responsiveWidth(1.2)
    }
}
