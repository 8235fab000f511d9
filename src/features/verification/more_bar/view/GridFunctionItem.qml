pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Verification

// One shortcut of the more menu: its picture in the text colour above its label; a press opens its page.
Item {
    id: root

    required property string icon
    required property string title
    readonly property string label: Translations.revision >= 0 ? Translations.tr(root.title) : root.title

    objectName: "moreItem_" + root.title

    ColumnLayout {
        anchors.centerIn: parent
        width: root.width
        spacing: Responsive.responsiveSize * 0.5
        BaseImage {
            Layout.alignment: Qt.AlignHCenter
            path: root.icon
            widthFactor: Responsive.isMobile ? 7 : 4
            color: Theme.textColor
        }
        NotFittedText {
            Layout.fillWidth: true
            translated: false
            text: root.label
            textAlign: "center"
            maxLines: 2
            textStyleType: TextStyleTypes.LargeBody
        }
    }
    PressArea {
        name: root.label
        onActivated: MoreBarViewModel.activate(root.title)
    }
}
