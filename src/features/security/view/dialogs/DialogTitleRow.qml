pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// An icon, a bold left-aligned heading and a divider: the title of the API key and session dialogs.
ColumnLayout {
    id: root

    property string icon
    property string text
    property bool translated: true
    property var color: undefined
    property bool divider: true

    spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
    RowLayout {
        Layout.fillWidth: true
        spacing: Responsive.sizedWidth(Responsive.ExtremeLow)
        BaseImage {
            Layout.preferredWidth: implicitWidth
            Layout.preferredHeight: implicitHeight
            path: IconKeys.revision >= 0 && root.icon !== "" ? IconKeys.named(root.icon) : ""
            color: Theme.textColor
            heightFactor: 4
        }
        BaseText {
            objectName: "titleText"
            Layout.fillWidth: true
            text: root.text
            translated: root.translated
            textAlign: "left"
            fontWeight: Font.Bold
            color: root.color
            textStyleType: TextStyleTypes.MediumTitle
        }
    }
    CustomDivider {
        visible: root.divider
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
    }
}
