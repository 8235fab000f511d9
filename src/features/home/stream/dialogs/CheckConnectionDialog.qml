pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Home

// The state of the live connection, the public address, the sign-in time and a ping on request. "reconnect"
// closes with true.
DialogFrame {
    id: root

    // A ConnectionStatus value: 0 connected, 1 connecting, 2 disconnected, 3 error.
    property int status: 0
    property string statusText
    property color statusColor: "transparent"
    property string ipText: " "
    property string loginTime
    readonly property bool broken: root.status === 2 || root.status === 3
    readonly property alias ping: pingIndicator

    function reconnect() {
        if (root.route)
            root.route.close(true);
    }

    accessibleName: Translations.revision >= 0 ? Translations.tr("check_connection") : ""

    PingIndicator {
        id: pingIndicator
    }

    titleData: [
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: Responsive.sizedWidth(Responsive.Low)
            spacing: Responsive.responsiveWidth(1.8)
            BaseIcon {
                icon: "speed"
                size: Responsive.responsiveSize * 5.5
                color: Theme.textColor
            }
            BaseText {
                objectName: "titleText"
                Layout.fillWidth: true
                text: "check_connection"
                textAlign: "left"
                textStyleType: TextStyleTypes.LargeTitle
            }
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: Responsive.responsiveSize * 0.6
            spacing: 0
            Item {
                Layout.preferredHeight: Responsive.responsiveHeight(0.5, 2)
            }
            ConnectionInfoRow {
                objectName: "statusRow"
                Layout.fillWidth: true
                title: "status"
                BaseText {
                    objectName: "statusText"
                    text: root.statusText
                    translated: false
                    textAlign: "left"
                    textStyleType: TextStyleTypes.MediumBody
                }
                BaseIcon {
                    icon: "circle"
                    size: Responsive.responsiveSize * (Responsive.isMobile ? 3.3 : 2.2)
                    color: root.statusColor
                }
                BaseText {
                    objectName: "reconnectLink"
                    visible: root.broken
                    Layout.leftMargin: Responsive.responsiveSize * 0.8
                    text: "(" + (Translations.revision >= 0 ? Translations.tr("reconnect") : "").toUpperCase() + ")"
                    translated: false
                    underline: true
                    color: Theme.highlightColor
                    textStyleType: TextStyleTypes.MediumBody
                    clickAction: () => root.reconnect()
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            Item {
                Layout.preferredHeight: Responsive.responsiveHeight(1.2, 1.6)
            }
            ConnectionInfoRow {
                objectName: "ipRow"
                Layout.fillWidth: true
                title: "ip"
                NotFittedText {
                    objectName: "ipText"
                    Layout.fillWidth: true
                    text: root.ipText
                    translated: false
                    textAlign: "left"
                    maxLines: 4
                    textStyleType: TextStyleTypes.MediumBody
                }
            }
            Item {
                Layout.preferredHeight: Responsive.responsiveHeight(1.2, 1.6)
            }
            ConnectionInfoRow {
                objectName: "sessionRow"
                Layout.fillWidth: true
                title: "session"
                NotFittedText {
                    objectName: "sessionText"
                    Layout.fillWidth: true
                    text: "logged_in_at"
                    replaceValues: [{
                        value: root.loginTime
                    }]
                    textAlign: "left"
                    maxLines: 4
                    textStyleType: TextStyleTypes.MediumBody
                }
            }
            Item {
                Layout.preferredHeight: Responsive.responsiveHeight(3, 5)
            }
            CustomDivider {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Responsive.responsiveSize * 20
                Layout.preferredHeight: implicitHeight
                color: Theme.textColor
            }
            Item {
                Layout.preferredHeight: Responsive.responsiveHeight(3, 5)
            }
            PingRow {
                objectName: "pingRow"
                Layout.fillWidth: true
                indicator: pingIndicator
            }
            Item {
                Layout.preferredHeight: Responsive.responsiveHeight(1.5)
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "backAction"
            text: "back_text"
            action: () => {
                if (DialogViewModel.isCompleted && root.route)
                    root.route.close(false);
            }
        },
        DialogAction {
            objectName: "reconnectAction"
            text: "reconnect"
            action: () => root.reconnect()
        }
    ]
}
