pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Splash

// Stands in for the whole app while there is no connection; "reconnect" checks again after a short wait.
BaseView {
    id: root

    // Shown in this screen's place after a check that found a connection.
    property Component homeLoader: null

    scaffoldColor: KitColors.or(Theme.baseBackgroundColor, Theme.isLight ? "#FFFFFF" : "#000000")

    pageScaffold: true

    mobile: Component {
        Item {
            id: page

            ReconnectCheck {
                id: check
            }

            Loader {
                anchors.fill: parent
                active: check.result === ReconnectCheck.Succeeded && root.homeLoader !== null
                sourceComponent: root.homeLoader
            }

            Column {
                visible: check.result !== ReconnectCheck.Succeeded || root.homeLoader === null
                anchors.centerIn: parent
                width: parent.width * (Responsive.isMobile ? 0.85 : 0.6)
                spacing: Responsive.responsiveHeight(2)

                BaseImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    path: "images/no_connection.svg"
                    widthFactor: 25
                    heightFactor: 20
                }

                NotFittedText {
                    width: parent.width
                    text: "connection_issue"
                    textAlign: "center"
                    textStyleType: TextStyleTypes.SmallDisplay
                    maxLines: 4
                }

                NotFittedText {
                    width: parent.width
                    text: "check_internet_connection"
                    textAlign: "center"
                    textStyleType: TextStyleTypes.MediumTitle
                    maxLines: 4
                }

                ActionButton {
                    objectName: "reconnectButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "reconnect"
                    action: () => check.check()
                    busy: check.running
                }

                NotFittedText {
                    objectName: "failedReconnect"
                    width: parent.width
                    visible: check.result === ReconnectCheck.Failed
                    text: "failed_reconnect"
                    textAlign: "center"
                    textStyleType: TextStyleTypes.MediumBody
                    maxLines: 4
                }
            }
        }
    }
}
