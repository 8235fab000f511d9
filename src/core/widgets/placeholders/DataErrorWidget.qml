pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The one-paragraph error of a failed data load (its text made by DataErrorText).
Item {
    id: root

    property string text: "Failed to load data:\nData not found."

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    NotFittedText {
        id: label
        anchors.centerIn: parent
        width: root.width
        text: root.text
        translated: false
        textAlign: "center"
        maxLines: 5
        color: Theme.errorTextColor
        textStyleType: TextStyleTypes.MediumLabel
    }
}
