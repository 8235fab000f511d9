pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The two buttons under a verification form, in the proportions 4 : 10 back : 1 : 10 submit : 4.
Item {
    id: root

    property var backAction: null
    property var submitAction: null
    property bool canSubmit: false
    property bool submitting: false
    property string backName: "formBack"
    property string submitName: "formSubmit"
    readonly property alias submitButton: submit
    readonly property real unit: root.width / 29

    implicitHeight: Math.max(back.implicitHeight, submit.implicitHeight)

    ActionButton {
        id: back
        objectName: root.backName
        x: root.unit * 4
        anchors.verticalCenter: parent.verticalCenter
        fixedWidth: root.unit * 10
        text: "user_verification_go_back"
        color: Theme.inactiveColor
        action: root.backAction
    }
    ActionButton {
        id: submit
        objectName: root.submitName
        x: root.unit * 15
        anchors.verticalCenter: parent.verticalCenter
        fixedWidth: root.unit * 10
        text: "SUBMIT"
        enabled: root.canSubmit
        busy: root.submitting
        action: root.submitAction
    }
}
