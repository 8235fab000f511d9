pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Mirvex.Core
import Mirvex.App

// Replaces the app when a start attempt failed: the error, its trace and a refresh button that runs the whole
// start sequence again.
Rectangle {
    id: root
    objectName: "failedInitApp"

    color: "#FFFBFE"

    BusyIndicator {
        objectName: "retryProgress"
        anchors.centerIn: parent
        visible: AppInit.inProgress
        running: AppInit.inProgress
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.margins: Responsive.allPadding(Responsive.Med)
        visible: !AppInit.inProgress
        contentWidth: width
        contentHeight: Math.max(column.implicitHeight, height)
        clip: true

        Column {
            id: column
            width: scroller.width
            y: Math.max(0, (scroller.height - implicitHeight) / 2)
            spacing: 16

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Init failed"
                    font.pixelSize: 28
                    color: "#1C1B1F"
                    textFormat: Text.PlainText
                }
                RoundButton {
                    objectName: "retryButton"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "⟳"
                    flat: true
                    font.pixelSize: 22
                    onClicked: AppInit.retry()
                }
            }

            Text {
                objectName: "initError"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: AppInit.errorText
                font.pixelSize: 16
                color: "#B3261E"
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }

            Text {
                objectName: "initStackTrace"
                x: 8
                width: parent.width - 16
                horizontalAlignment: Text.AlignHCenter
                text: AppInit.stackTrace
                font.pixelSize: 16
                color: "#1C1B1F"
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
            }
        }
    }
}
