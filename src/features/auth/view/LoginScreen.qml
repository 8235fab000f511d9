pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Auth

// The sign-in screen ("/login"): e-mail and password in the sign-in frame, links to sign-up, recovery, the PIN
// unlock and the markets as a guest, and the session-ended notice over everything while it shows.
BaseView {
    id: root

    property string screenName
    // The PIN unlock: offered at start, and a PIN and a session are still stored.
    readonly property bool localAuthLink: LoginViewModel.localAuthAvailable() && LoginViewModel.localAuthStored()

    viewModelName: "LoginViewModel"
    pageScaffold: true

    mobile: Component {
        Item {
            id: page

            // The keyboard starts in the e-mail field.
            Component.onCompleted: Qt.callLater(() => emailField.input.forceActiveFocus())

            function signIn() {
                if (!form.customValidate())
                    return;
                LoginViewModel.startLogin();
            }

            FormBox {
                id: frame
                objectName: "formBox"
                anchors.fill: parent
                enabled: !LoginViewModel.loggedOut
                title: "login_text"
                subtitle: "login_login_to"
                subtitleValues: [{ value: Translations.revision >= 0 ? Translations.tr("app_title") : "" }]
                subtitleButtonText: "login_cant_login"
                subtitleAction: () => LoginViewModel.cantLogin()
                buttonText: "login_text"
                pressAction: () => page.signIn()
                // The view model may reset its flag without a signal when the page is left: the fields decide as well.
                buttonEnabled: LoginViewModel.canLogin && emailField.text !== "" && passwordField.text !== ""
                busy: root.busy

                mainImage: BaseLogo {
                    objectName: "logo"
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                }
                subtitleIcon: BaseImage {
                    path: IconKeys.revision >= 0 ? IconKeys.named("rightIcon") : ""
                    widthFactor: 2.5
                    heightFactor: 2.5
                    color: Theme.highlightColor
                }
                formChild: CustomForm {
                    id: form
                    objectName: "loginForm"
                    Layout.fillWidth: true
                    implicitHeight: fields.implicitHeight

                    ColumnLayout {
                        id: fields
                        anchors.left: parent.left
                        anchors.right: parent.right
                        spacing: Responsive.responsiveHeight(1.0, 1.5)

                        CustomTextFormField {
                            id: emailField
                            objectName: "emailField"
                            Layout.fillWidth: true
                            initialValue: LoginViewModel.email
                            validator: text => AuthValidators.email(text)
                            hintText: "form_fields_email_placeholder"
                            labelText: "form_fields_email_label"
                            prefixWidget: Item {
                                objectName: "emailIcon"
                                width: Responsive.responsiveSize * 9
                                height: Responsive.responsiveSize * 5
                                BaseIcon {
                                    anchors.centerIn: parent
                                    icon: "person"
                                    size: Responsive.responsiveSize * 5
                                    color: Theme.inactiveTextColor
                                }
                            }
                            input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                            onChanged: text => LoginViewModel.email = text
                            onSubmitted: passwordField.input.forceActiveFocus()
                        }
                        ObscuredTextFormField {
                            id: passwordField
                            objectName: "passwordField"
                            Layout.fillWidth: true
                            initialValue: LoginViewModel.password
                            validator: text => AuthValidators.password(text)
                            hintText: "form_fields_password_placeholder"
                            labelText: "form_fields_password_label"
                            prefixWidget: Item {
                                objectName: "passwordIcon"
                                width: Responsive.responsiveSize * 9
                                height: Responsive.responsiveSize * 5
                                BaseIcon {
                                    anchors.centerIn: parent
                                    icon: "password"
                                    size: Responsive.responsiveSize * 5
                                    color: Theme.inactiveTextColor
                                }
                            }
                            onChanged: text => LoginViewModel.password = text
                            onSubmitted: {
                                frame.actionButton.forceActiveFocus();
                                if (LoginViewModel.actionButtonPress())
                                    frame.pressActionButton();
                            }
                        }
                    }
                }
                bottomChild: ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Responsive.responsiveHeight(1.0, 0.8)

                    Item {
                        Layout.fillWidth: true
                        implicitHeight: signupLink.implicitHeight
                        TextWithButton {
                            id: signupLink
                            objectName: "signupLink"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "login_no_account"
                            buttonText: "login_create_account"
                            pressedAction: () => LoginViewModel.notHaveAccount()
                        }
                    }
                    BaseText {
                        objectName: "localAuthLink"
                        visible: root.localAuthLink
                        Layout.alignment: Qt.AlignHCenter
                        text: "Use Local Authentication"
                        translated: false
                        color: Theme.highlightColor
                        textStyleType: TextStyleTypes.MediumBody
                        clickAction: () => AuthNavigator.pushRoute("/local-pin")
                    }
                    Item {
                        Layout.fillWidth: true
                        implicitHeight: guestLink.implicitHeight
                        TextWithButton {
                            id: guestLink
                            objectName: "guestLink"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "LOOKING_FOR_PRICES"
                            buttonText: "VIEW_THE_MARKETS"
                            pressedAction: () => LoginViewModel.nonLoggedInView()
                        }
                    }
                }
            }

            // The session-ended notice, in the dialog frame without a close mark: the form behind ignores input
            // until it is closed.
            Item {
                id: loggedOutNotice
                objectName: "loggedOutNotice"
                anchors.fill: parent
                visible: LoginViewModel.loggedOut

                Item {
                    anchors.fill: parent
                    Rectangle {
                        anchors.fill: parent
                        color: "#99000000"
                    }
                    // Taps, wheel turns and hovers stop here.
                    MouseArea {
                        anchors.fill: parent
                        acceptedButtons: Qt.AllButtons
                        hoverEnabled: true
                        onWheel: wheel => wheel.accepted = true
                    }
                    DialogFrame {
                        objectName: "loggedOutFrame"
                        anchors.fill: parent
                        showClose: false
                        accessibleName: Translations.revision >= 0 ? Translations.tr("LOGOUT_TITLE") : ""

                        titleData: [
                            BaseImage {
                                objectName: "loggedOutImage"
                                Layout.alignment: Qt.AlignHCenter
                                Layout.topMargin: Responsive.sizedHeight(Responsive.Low)
                                Layout.bottomMargin: Responsive.sizedHeight(Responsive.Low)
                                Layout.preferredHeight: implicitHeight
                                Layout.preferredWidth: implicitWidth
                                path: IconKeys.revision >= 0 ? IconKeys.named("loggedOut") : ""
                                color: Theme.textColor
                                heightFactor: Responsive.isMobile ? 6 : 14
                            }
                        ]
                        contentData: [
                            ColumnLayout {
                                id: noticeTexts
                                readonly property real textSize: Responsive.responsiveSize * (Responsive.isMobile ? 4.8 : 3)
                                Layout.fillWidth: true
                                Layout.leftMargin: Responsive.responsiveSize * 2
                                Layout.rightMargin: Responsive.responsiveSize * 2
                                spacing: Responsive.responsiveHeight(2, 4)

                                NotFittedText {
                                    objectName: "loggedOutTitle"
                                    Layout.fillWidth: true
                                    text: "LOGOUT_TITLE"
                                    textAlign: "center"
                                    style: ({ pixelSize: noticeTexts.textSize })
                                }
                                NotFittedText {
                                    objectName: "loggedOutText"
                                    Layout.fillWidth: true
                                    text: "LOGOUT_ERROR_INVALID_TOKEN"
                                    textAlign: "center"
                                    style: ({ pixelSize: noticeTexts.textSize })
                                }
                            }
                        ]
                        actionData: [
                            DialogAction {
                                objectName: "closeNotice"
                                text: "CLOSE_TEXT"
                                action: () => { LoginViewModel.loggedOut = false; }
                            }
                        ]
                    }
                }
            }
        }
    }
}
