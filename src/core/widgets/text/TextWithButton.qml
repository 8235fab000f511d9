pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// A sentence followed by a link-like button ("login_no_account" + "login_create_account"), in a row or column.
GridLayout {
    id: root

    property string text
    property string buttonText
    property var pressedAction: null
    property var buttonStyle: null
    property Component customText: null
    property Component trailing: null
    property bool isColumn: false
    property bool underline: false

    columns: root.isColumn ? 1 : 3
    columnSpacing: Responsive.responsiveWidth(0.8, 2.0)
    rowSpacing: Responsive.responsiveHeight(0.5)

    Loader {
        active: root.customText !== null
        visible: active
        sourceComponent: root.customText
    }
    BaseText {
        visible: root.customText === null
        Layout.fillWidth: !root.isColumn
        Layout.maximumWidth: implicitWidth
        Layout.alignment: Qt.AlignHCenter
        text: root.text
        textStyleType: TextStyleTypes.MediumBody
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: Responsive.responsiveWidth(1.4)
        BaseText {
            objectName: "button"
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            text: root.buttonText
            style: root.buttonStyle
            textStyleType: root.buttonStyle ? undefined : TextStyleTypes.MediumBody
            color: Theme.highlightColor
            underline: root.underline
            clickAction: () => {
                FocusHelpers.clearFocus(root);
                KitActions.run(root.pressedAction);
            }
        }
        Loader {
            active: root.trailing !== null
            visible: active
            sourceComponent: root.trailing
        }
    }
}
