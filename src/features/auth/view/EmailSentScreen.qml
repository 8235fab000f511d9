pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Auth

// After a sign-up or a resend ("/email-sent"): look for the verification e-mail.
BaseView {
    id: root

    property string screenName

    pageScaffold: true

    mobile: Component {
        Item {
            id: page

            CustomGestureDetector {
                anchors.fill: parent

                FormBox {
                    objectName: "formBox"
                    anchors.fill: parent
                    title: "verification_texts_title"

                    mainImage: BaseImage {
                        objectName: "mainImage"
                        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                        path: IconKeys.revision >= 0 ? IconKeys.named("check") : ""
                        color: Theme.textColor
                        widthFactor: 15
                    }
                    formChild: ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        NotFittedText {
                            objectName: "text1"
                            Layout.fillWidth: true
                            text: "verification_texts_text_1"
                            textAlign: "center"
                            maxLines: 4
                        }
                        Item { Layout.preferredHeight: Responsive.responsiveHeight(1.5) }
                        NotFittedText {
                            objectName: "text2"
                            Layout.fillWidth: true
                            text: "verification_texts_text_2"
                            textAlign: "center"
                            maxLines: 5
                        }
                        Item { Layout.preferredHeight: Responsive.responsiveHeight(3) }
                        BaseText {
                            Layout.fillWidth: true
                            text: "sign_up_no_email"
                            textStyleType: TextStyleTypes.MediumBody
                        }
                        BaseText {
                            objectName: "requestEmailButton"
                            Layout.alignment: Qt.AlignHCenter
                            text: "sign_up_request_email"
                            color: Theme.highlightColor
                            textStyleType: TextStyleTypes.MediumBody
                            clickAction: () => AuthNavigator.pushRoute("/request-email")
                        }
                    }
                    bottomChild: AuthNavigatorTexts {
                        Layout.fillWidth: true
                        firstText: "sign_up_have_account"
                        firstButtonText: "login_text"
                        firstAction: () => AuthNavigator.popUntil("/login")
                        secondText: "login_no_account"
                        secondButtonText: "signup_text"
                        secondAction: () => AuthNavigator.popUntil("/signup")
                    }
                }
            }
        }
    }
}
