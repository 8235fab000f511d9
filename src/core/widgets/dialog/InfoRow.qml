pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Widgets

// A "title: value" row of a dialog: the title (shown as given, followed by ": ") takes 4 parts of the width, the
// value view 9, with 4 px between them. `customTitle` stands after the title, in the title's part.
Item {
    id: root

    property string title
    property Item customTitle: null
    default property alias value: valueHolder.data

    readonly property real gap: 4
    readonly property real titleWidth: Math.max(0, root.width - root.gap) * 4 / 13

    implicitWidth: 260
    implicitHeight: Math.max(titlePart.implicitHeight, valueHolder.implicitHeight)

    RowLayout {
        id: titlePart
        objectName: "infoRowTitle"
        width: root.titleWidth
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0
        BaseText {
            objectName: "infoRowTitleText"
            Layout.maximumWidth: root.customTitle ? titlePart.width / 2 : titlePart.width
            Layout.preferredWidth: implicitWidth
            text: root.title + ": "
            translated: false
            textAlign: "start"
            fontWeight: Font.ExtraBold
        }
        Item {
            id: customHolder
            Layout.fillWidth: true
            implicitHeight: customHolder.childrenRect.height
            children: root.customTitle ? [root.customTitle] : []
        }
    }

    Item {
        id: valueHolder
        objectName: "infoRowValue"
        x: root.titleWidth + root.gap
        width: root.width - valueHolder.x
        anchors.verticalCenter: parent.verticalCenter
        implicitHeight: childrenRect.height
        height: valueHolder.implicitHeight
    }
}
