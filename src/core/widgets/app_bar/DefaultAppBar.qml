pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets

// The black top bar of the home screen: the leading part, then the controls. While a home overlay is open it is
// blurred (dimmed where no shaders run) and takes no input: no pointer, no keys, no focus.
Rectangle {
    id: root

    property real barHeight: Responsive.responsiveHeight(5.5)
    // The leading part (the logo), drawn first.
    property alias leadingData: leadingHolder.data
    property bool blocked: false
    property real leftPadding: Responsive.sizedWidth(Responsive.MedHigh)
    default property alias controls: row.data

    implicitHeight: root.barHeight
    color: "#000000"

    Item {
        id: content
        anchors.fill: parent
        anchors.leftMargin: root.leftPadding
        enabled: !root.blocked
        opacity: root.blocked && GraphicsInfo.api === GraphicsInfo.Software ? 0.45 : 1

        RowLayout {
            anchors.fill: parent
            spacing: 0

            Item {
                id: leadingHolder
                objectName: "appBarLeading"
                Layout.alignment: Qt.AlignVCenter
                implicitWidth: leadingHolder.childrenRect.width
                implicitHeight: leadingHolder.childrenRect.height
            }
            Item {
                Layout.preferredWidth: Responsive.responsiveWidth(2)
            }
            RowLayout {
                id: row
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: Responsive.responsiveWidth(0.6)
            }
        }
    }

    BackdropBlurLite {
        anchors.fill: content
        page: content
        visible: root.blocked && GraphicsInfo.api !== GraphicsInfo.Software
    }
}
