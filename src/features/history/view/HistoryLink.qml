import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// An action of a list's title row: its translated text in capitals and underlined, then its picture in the
// highlight colour; a link for the keyboard and for screen readers.
RowLayout {
    id: root

    property string text
    property string icon: ""
    property var action: null

    spacing: 4

    BaseText {
        text: root.text
        capitalizeAll: true
        underline: true
        textStyleType: TextStyleTypes.MediumLabel
        color: Theme.textColor
        clickAction: root.action
    }
    BaseImage {
        visible: root.icon !== ""
        path: root.icon
        widthFactor: 2
        color: Theme.highlightColor
    }
}
