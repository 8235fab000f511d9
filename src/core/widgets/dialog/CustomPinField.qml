pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The segmented digit input of the PIN screen and the PIN lock: one cell a digit, digits shown as typed. Only
// digits enter; a full field reports itself once per change.
Item {
    id: root

    property int length: 4
    property bool autofocus: false
    property bool forceErrorState: false
    property real sizeFactor: 15
    property var separatorPositions: []
    // Every entered digit shows as "•".
    property bool obscured: false
    property string accessibleName: "PIN"
    property alias text: field.text
    readonly property alias fieldFocused: field.activeFocus
    readonly property real cellSize: Math.min(Responsive.responsiveSize * root.sizeFactor / 2.5,
                                              root.width > 0 ? root.width / (root.length * 1.3) : Infinity)

    // The field holds `length` digits.
    signal completed(string text)
    signal fieldSubmitted(string text)

    implicitWidth: cells.implicitWidth
    implicitHeight: root.cellSize

    function focusField() {
        field.forceActiveFocus();
    }
    function clear() {
        field.clear();
    }

    TextInput {
        id: field
        objectName: "pinInput"
        // Takes the keys (a Tab stop of its own) over the whole field; the cells below draw the digits and mark
        // the focus.
        anchors.fill: parent
        activeFocusOnTab: true
        // Drawn clear rather than hidden, so that a screen reader finds it.
        color: "transparent"
        selectionColor: "transparent"
        selectedTextColor: "transparent"
        cursorDelegate: Item {}
        maximumLength: root.length
        inputMethodHints: Qt.ImhDigitsOnly
        echoMode: root.obscured ? TextInput.Password : TextInput.Normal
        Accessible.role: Accessible.EditableText
        Accessible.name: root.accessibleName
        Accessible.passwordEdit: root.obscured
        validator: RegularExpressionValidator {
            regularExpression: new RegExp("[0-9]{0," + root.length + "}")
        }
        onTextEdited: {
            if (field.text.length === root.length) {
                root.fieldSubmitted(field.text);
                root.completed(field.text);
            }
        }
        Component.onCompleted: {
            if (root.autofocus)
                field.forceActiveFocus();
        }
    }

    FocusMark {
        target: cells
        x: cells.x - 3
        y: cells.y - 3
        visible: field.activeFocus
    }

    Row {
        id: cells
        anchors.centerIn: parent
        spacing: root.cellSize * 0.2

        Repeater {
            model: root.length
            delegate: Row {
                id: slot
                required property int index
                readonly property bool current: field.activeFocus
                                                 && slot.index === Math.min(field.text.length, root.length - 1)
                spacing: cells.spacing

                Rectangle {
                    objectName: "pinCell" + slot.index
                    width: root.cellSize
                    height: root.cellSize
                    color: "transparent"
                    radius: slot.current && !root.forceErrorState ? 18 : 12
                    border.width: root.forceErrorState ? 1.4 : slot.current ? 1.7 : 1.3
                    border.color: root.forceErrorState ? Theme.errorColor
                                  : slot.current ? KitColors.or(Theme.textColor, "#ffffff")
                                    : KitColors.or(Theme.inactiveTextColor, "#80ffffff")
                    Text {
                        id: digit
                        anchors.centerIn: parent
                        text: root.obscured && field.text.charAt(slot.index) !== "" ? "•"
                                                                                      : field.text.charAt(slot.index)
                        textFormat: Text.PlainText
                        color: KitColors.or(Theme.textColor, "#ffffff")
                        font.pixelSize: root.cellSize * 0.5
                        font.bold: true
                        onTextChanged: {
                            if (digit.text !== "")
                                pop.restart();
                        }
                        NumberAnimation on scale {
                            id: pop
                            running: false
                            from: 0.4
                            to: 1
                            duration: 180
                            easing.type: Easing.InQuad
                        }
                    }
                }
                Rectangle {
                    visible: root.separatorPositions.indexOf(slot.index + 1) >= 0 && slot.index < root.length - 1
                    anchors.verticalCenter: parent.verticalCenter
                    width: Responsive.isMobile ? Responsive.responsiveSize * 5.5 / 2.5 : Responsive.responsiveSize * 9 / 2.5
                    height: 2
                    color: KitColors.or(Theme.textColor, "#ffffff")
                }
            }
        }
    }

    MouseArea {
        anchors.fill: cells
        onClicked: field.forceActiveFocus()
    }
}
