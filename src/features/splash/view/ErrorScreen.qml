pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Splash

// The page of "/error-screen/<type>/<code>": the type's picture, the status code when there is one, the type's
// title and description, and a restart of the whole app.
BaseView {
    id: root

    property string screenName
    // The route's type segment; an unknown name shows the server page.
    property string type: "server"
    // The status code, or undefined/null when the route has none.
    property var code: undefined

    readonly property string typeName: ErrorScreenContents.typeName(root.type)
    readonly property bool hasCode: root.code !== undefined && root.code !== null && !isNaN(Number(root.code))

    scaffoldColor: KitColors.or(Theme.baseBackgroundColor, Theme.isLight ? "#FFFFFF" : "#202020")

    pageScaffold: true

    mobile: Component {
        Item {
            id: page

            Column {
                objectName: "errorColumn"
                anchors.centerIn: parent
                width: parent.width - 2 * Responsive.sizedWidth(Responsive.ExtremeHigh)
                spacing: Responsive.responsiveHeight(1.5)

                BaseImage {
                    objectName: "errorImage"
                    anchors.horizontalCenter: parent.horizontalCenter
                    path: ErrorScreenContents.image(root.type)
                    color: Theme.textColor
                    widthFactor: Responsive.isMobile ? 40 : 22
                    heightFactor: Responsive.isMobile ? 22 : 18
                }

                NotFittedText {
                    objectName: "errorCode"
                    width: parent.width
                    visible: root.hasCode
                    text: root.hasCode ? String(root.code) : ""
                    translated: false
                    textAlign: "center"
                    textStyleType: TextStyleTypes.LargeDisplay
                    maxLines: 4
                }

                NotFittedText {
                    objectName: "errorTitle"
                    width: parent.width
                    text: ErrorScreenContents.titleKey(root.type)
                    textAlign: "center"
                    textStyleType: TextStyleTypes.LargeDisplay
                    maxLines: 4
                }

                NotFittedText {
                    objectName: "errorDescription"
                    width: parent.width
                    text: ErrorScreenContents.descriptionKey(root.type)
                    textAlign: "center"
                    textStyleType: TextStyleTypes.MediumTitle
                    maxLines: 4
                }

                ActionButton {
                    objectName: "restartButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "code_push_dialogs_restart"
                    action: () => {
                        Restarter.restartApp(root);
                    }
                }
            }
        }
    }
}
