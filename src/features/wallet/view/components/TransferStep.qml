pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// One step of a transfer stepper, known by its id. It is shown while its id is among the state's steps and is
// never rebuilt for a change of the others, so its fields keep focus and cursor.
ColumnLayout {
    id: root

    required property string stepId
    property var presentSteps: []
    property var activeSteps: []
    property string titleKey
    property string titlePrefix: ""
    property int number: root.presentSteps.indexOf(root.stepId) + 1
    readonly property bool active: root.activeSteps.indexOf(root.stepId) >= 0
    default property alias content: body.data

    objectName: "step_" + root.stepId
    visible: root.presentSteps.indexOf(root.stepId) >= 0
    spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
    Accessible.role: Accessible.Grouping
    // The step's number is read with its title, as it shows beside it.
    Accessible.name: root.number + ". " + title.text

    RowLayout {
        spacing: Responsive.sizedWidth(Responsive.ExtremeLow)
        Rectangle {
            width: 24
            height: 24
            radius: 12
            color: "transparent"
            border.width: 2
            border.color: title.color
            Text {
                anchors.centerIn: parent
                text: root.number
                color: title.color
                textFormat: Text.PlainText
            }
        }
        Text {
            id: title
            text: root.titlePrefix + (Translations.revision >= 0 ? Translations.tr(root.titleKey) : root.titleKey)
            textFormat: Text.PlainText
            font.pixelSize: TextStyles.fontSize(Responsive.isMobile ? TextStyleTypes.MediumBody : TextStyleTypes.SmallBody,
                                                Responsive.windowWidth, Responsive.windowHeight)
            color: root.active ? KitColors.or(Theme.textColor, "white") : KitColors.or(Theme.inactiveTextColor, "grey")
        }
    }
    ColumnLayout {
        id: body
        Layout.leftMargin: 32
        Layout.fillWidth: true
        visible: root.active
        spacing: Responsive.sizedHeight(Responsive.ExtremeLow)
    }
    Item {
        // The empty content of an inactive step.
        visible: !root.active
        Layout.preferredHeight: Responsive.sizedHeight(Responsive.Low)
    }
}
