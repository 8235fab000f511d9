import QtQuick
import QtQuick.Layouts
import Mirvex.Dialogs

ColumnLayout {
    objectName: "infoRows"
    spacing: 8
    InfoRow {
        objectName: "amountRow"
        Layout.fillWidth: true
        title: "Amount"
        Text {
            objectName: "amountValue"
            text: "1.5 BTC"
            color: "white"
        }
    }
    InfoRow {
        objectName: "addressRow"
        Layout.fillWidth: true
        title: "Address"
        customTitle: Rectangle {
            objectName: "addressMark"
            implicitWidth: 12
            implicitHeight: 12
            color: "orange"
        }
        Text {
            text: "bc1q-demo"
            color: "white"
        }
    }
}
