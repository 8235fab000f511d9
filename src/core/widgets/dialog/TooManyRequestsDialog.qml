pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs

// The notice for an answer with status 429. Its one button closes it without a value.
DialogFrame {
    id: root

    titleData: [
        BaseImage {
            objectName: "picture"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Responsive.sizedHeight(Responsive.Low)
            Layout.bottomMargin: Responsive.sizedHeight(Responsive.Low)
            Layout.preferredHeight: implicitHeight
            Layout.preferredWidth: implicitWidth
            path: "images/error-screens/too_many_requests.svg"
            color: Theme.textColor
            heightFactor: Responsive.isMobile ? 6 : 14
        }
    ]
    contentData: [
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: Responsive.responsiveSize * (Responsive.isMobile ? 0.8 : 2)
            spacing: 0
            BaseText {
                objectName: "code"
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                text: "429"
                translated: false
                textStyleType: TextStyleTypes.MediumDisplay
            }
            BaseText {
                objectName: "heading"
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                Layout.topMargin: Responsive.responsiveHeight(0.5, 0.8)
                text: "too_many_requests"
                textStyleType: TextStyleTypes.MediumDisplay
            }
            NotFittedText {
                objectName: "description"
                Layout.fillWidth: true
                Layout.topMargin: Responsive.responsiveHeight(1.6, 4)
                text: "too_many_requests_desc"
                textAlign: "center"
                textStyleType: TextStyleTypes.SmallTitle
            }
        }
    ]
    actionData: [
        DialogAction {
            objectName: "okAction"
            text: "notifications_buttons_okay"
            action: () => {
                if (root.route)
                    root.route.dismiss();
            }
        }
    ]
}
