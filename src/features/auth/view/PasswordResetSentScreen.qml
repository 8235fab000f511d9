pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Auth

// After a password-reset request ("/password-reset-sent"). The address comes from the recovery screen's view
// model, which stays below this page.
BaseView {
    id: root

    property string screenName
    readonly property string email: {
        void Providers.generation;
        const recovery = Providers.get("AccountRecoveryViewModel");
        return recovery && typeof recovery.email === "string" ? recovery.email : "";
    }

    pageScaffold: true

    mobile: Component {
        Item {
            id: page

            CustomGestureDetector {
                anchors.fill: parent

                FormBox {
                    objectName: "formBox"
                    anchors.fill: parent
                    title: "request_reset_password_success_title"

                    mainImage: BaseImage {
                        objectName: "mainImage"
                        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                        path: IconKeys.revision >= 0 ? IconKeys.named("passwordReset") : ""
                        color: Theme.textColor
                        widthFactor: 15
                    }
                    formChild: ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Responsive.responsiveHeight(2)

                        NotFittedText {
                            objectName: "resetText"
                            Layout.fillWidth: true
                            text: (Translations.revision >= 0 ? Translations.tr("request_reset_password_success_text") : "")
                                  + " - " + root.email
                            translated: false
                            textAlign: "center"
                            maxLines: 6
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Responsive.responsiveWidth(2, 1)

                            ElevatedTextButton {
                                objectName: "loginButton"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                text: "login_text"
                                fillColor: Theme.highlightColor
                                pressedAction: () => AuthNavigator.setRoot("/login")
                            }
                            ElevatedTextButton {
                                objectName: "contactButton"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                text: "help_resource_guide_contact_us"
                                fillColor: Theme.highlightColor
                                pressedAction: () => AuthNavigator.openHelp()
                            }
                        }
                    }
                }
            }
        }
    }
}
