pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Auth

// The e-mail address has been verified ("/success-verification").
BaseView {
    id: root

    property string screenName

    pageScaffold: true

    mobile: Component {
        Item {
            id: page

            FormBox {
                objectName: "formBox"
                anchors.fill: parent
                title: "success_text"
                buttonText: "login_text"
                pressAction: () => AuthNavigator.setRoot("/login")

                mainImage: BaseImage {
                    objectName: "mainImage"
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                    path: IconKeys.revision >= 0 ? IconKeys.named("successBlack") : ""
                    color: Theme.textColor
                    widthFactor: 15
                }
                formChild: ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    NotFittedText {
                        objectName: "text1"
                        Layout.fillWidth: true
                        text: "verification_email_text_1"
                        textAlign: "center"
                        maxLines: 4
                    }
                    Item { Layout.preferredHeight: Responsive.responsiveHeight(1.5) }
                    NotFittedText {
                        objectName: "text2"
                        Layout.fillWidth: true
                        text: "verification_email_text_2"
                        textAlign: "center"
                        maxLines: 5
                    }
                }
            }
        }
    }
}
