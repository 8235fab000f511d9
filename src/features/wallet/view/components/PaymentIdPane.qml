pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Wallet

// The payment ids of large gateway deposits: a tab per offered provider; the provider's id with its destination
// account, ready to copy, or the button that asks for an id.
ColumnLayout {
    id: root

    required property FiatTransferState fiat
    readonly property color textColor: KitColors.or(Theme.textColor, "white")

    objectName: "paymentIdPane"
    spacing: 12

    FiatTabs {
        objectName: "providerTabs"
        texts: root.fiat.providerTabs
        selectedIndex: root.fiat.providerIndex
        accessibleName: "Payment ID"
        onPicked: index => root.fiat.setProviderTab(index)
    }
    Rectangle {
        Layout.fillWidth: true
        visible: root.fiat.providerTabs.length > 0
        implicitHeight: body.implicitHeight + 32
        radius: 5
        color: Qt.alpha(KitColors.or(Theme.sidebarPopupColor, "#202020"), 0.9)
        border.width: 0.2
        border.color: KitColors.or(Theme.inactiveTextColor, "grey")
        ColumnLayout {
            id: body
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 10
            Repeater {
                model: root.fiat.hasPaymentId ? root.fiat.paymentIdWarnings : []
                delegate: Text {
                    required property string modelData
                    Layout.fillWidth: true
                    text: "•  " + modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    color: KitColors.or(Theme.errorTextColor, "red")
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
            }
            Repeater {
                model: root.fiat.hasPaymentId ? root.fiat.paymentIdRows : []
                delegate: RowLayout {
                    id: idRow
                    required property var modelData
                    objectName: "idRow_" + idRow.modelData.name
                    Layout.fillWidth: true
                    spacing: 10
                    Text {
                        Layout.preferredWidth: Responsive.isMobile ? Responsive.windowWidth * 0.4 : Responsive.windowWidth * 0.2
                        text: idRow.modelData.title
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: KitColors.or(Theme.inactiveTextColor, "grey")
                    }
                    Text {
                        objectName: "idValue"
                        Layout.fillWidth: true
                        text: idRow.modelData.value
                        textFormat: Text.PlainText
                        wrapMode: Text.WrapAnywhere
                        color: root.textColor
                        font.bold: true
                        Accessible.role: Accessible.StaticText
                        Accessible.name: idRow.modelData.title + " " + idRow.modelData.value
                    }
                    CopyCodeButton {
                        objectName: "copy_" + idRow.modelData.name
                        code: idRow.modelData.value
                    }
                }
            }
            FiatButton {
                id: generateButton
                objectName: "generateIdButton"
                visible: !root.fiat.hasPaymentId
                Layout.alignment: Qt.AlignHCenter
                key: "Generate Payment ID"
                translate: false
                busy: root.fiat.generating
                enabled: !root.fiat.generating
                onRun: root.fiat.generatePaymentId()
                background: Rectangle {
                    radius: 5
                    color: Qt.alpha(KitColors.or(Theme.buyColor, "#4CAF50"), 0.5)
                    border.width: generateButton.activeFocus ? 2 : 0
                    border.color: root.textColor
                }
            }
        }
    }
}
