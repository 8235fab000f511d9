pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Mirvex.Core

// The search preset of the text field: search icon in front, clear button at the end.
CustomTextFormField {
    id: root

    readonly property real iconSizeFactor: Responsive.isMobile ? 5 : 4

    hintText: "search_txt"
    fillColor: "transparent"
    maximumWidth: 56 * Responsive.responsiveSize
    contentPadding: Responsive.sizedWidth(Responsive.Low)
    prefixWidget: Item {
        implicitWidth: Responsive.responsiveSize * (3 + root.iconSizeFactor + 1.2)
        implicitHeight: Responsive.responsiveSize * root.iconSizeFactor
        width: implicitWidth
        height: implicitHeight
        SearchIcon {
            x: Responsive.responsiveSize * 3
            width: Responsive.responsiveSize * root.iconSizeFactor
            height: width
            color: root.inactiveTextColor
        }
    }
    suffixIconWidget: ToolButton {
        objectName: "clearButton"
        Accessible.name: Translations.revision >= 0 ? Translations.tr("CLEAR") : ""
        implicitWidth: Responsive.responsiveSize * (0.9 * root.iconSizeFactor + 2.5)
        implicitHeight: Responsive.responsiveSize * 0.9 * root.iconSizeFactor
        rightPadding: Responsive.responsiveSize * 2.5
        background: null
        contentItem: Text {
            text: "✕"
            color: root.inactiveTextColor
            font.pixelSize: Responsive.responsiveSize * 0.9 * root.iconSizeFactor * 0.8
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        // Reports "" even when the field was empty already.
        onClicked: {
            root.text = ""
            root.changed("")
        }
    }
}
