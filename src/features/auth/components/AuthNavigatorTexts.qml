pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// Two lines under a sign-in card, each a question with a link, centred.
ColumnLayout {
    id: root

    property string firstText
    property string secondText
    property string firstButtonText
    property string secondButtonText
    property var firstAction: null
    property var secondAction: null

    spacing: Responsive.responsiveHeight(1.2, 0.7)

    Item {
        Layout.preferredHeight: Responsive.responsiveHeight(1.5)
    }
    Item {
        Layout.fillWidth: true
        implicitHeight: firstLine.implicitHeight
        TextWithButton {
            id: firstLine
            objectName: "firstLine"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.firstText
            buttonText: root.firstButtonText
            pressedAction: root.firstAction
        }
    }
    Item {
        Layout.fillWidth: true
        implicitHeight: secondLine.implicitHeight
        TextWithButton {
            id: secondLine
            objectName: "secondLine"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.secondText
            buttonText: root.secondButtonText
            pressedAction: root.secondAction
        }
    }
}
