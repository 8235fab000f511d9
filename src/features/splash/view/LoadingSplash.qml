pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Splash

// The splash shown while start-up runs: the environment's logo for the current theme and the version. A plain
// item rather than a screen frame: it has no view model and no controls, and it stands before the first frame.
Rectangle {
    id: root

    readonly property bool light: Theme.isLight
    readonly property string logo: LoadingSplashState.logo(root.light)

    color: root.light ? "#FFFFFF" : (LoadingSplashState.isMirvex() ? "#000000" : "#1B1B1F")

    Column {
        anchors.centerIn: parent
        spacing: Responsive.responsiveHeight(2)

        // The logo only when the environment names one.
        Repeater {
            model: root.logo !== "" ? [root.logo] : []

            BaseImage {
                required property string modelData
                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                path: modelData
                widthFactor: 30
                heightFactor: 15
            }
        }

        BaseText {
            objectName: "splashVersion"
            anchors.horizontalCenter: parent.horizontalCenter
            text: AppVersion.versionText
            translated: false
            textStyleType: TextStyleTypes.LargeBody
            color: root.light ? "#000000" : "#FFFFFF"
        }
    }
}
