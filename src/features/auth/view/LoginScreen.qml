pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Auth

// The sign-in screen ("/login"): e-mail and password in the sign-in frame, links to sign-up, recovery, the PIN
// unlock and the markets as a guest, and the session-ended notice over everything while it shows.
Item {
    id: root

    property string screenName
    // The PIN unlock: offered at start, and a PIN and a session are still stored.
    readonly property bool localAuthLink: LoginViewModel.localAuthAvailable() && LoginViewModel.localAuthStored()

    Component.onCompleted: LoginViewModel.initView()
    Component.onDestruction: LoginViewModel.disposeView()

    function signIn() {
        if (!form.customValidate())
            return;
        LoginViewModel.startLogin();
    }

    Rectangle {
        anchors.fill: parent
        color: KitColors.or(Theme.baseBackgroundColor, "#202020")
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
        pressAction: () => root.signIn()
        // The view model may reset its flag without a signal when the page is left: the fields decide as well.
        buttonEnabled: LoginViewModel.canLogin && emailField.text !== "" && passwordField.text !== ""
        busy: LoginViewModel.busy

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

    // The session-ended notice: the form behind ignores input until it is closed.
    Rectangle {
        id: loggedOutNotice
        objectName: "loggedOutNotice"
        anchors.fill: parent
        visible: LoginViewModel.loggedOut
        color: "#99000000"

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }
        Rectangle {
            anchors.centerIn: parent
            width: Responsive.flatWidth(80, 30)
            height: noticeColumn.implicitHeight + 2 * noticeColumn.anchors.margins
            radius: 10
            color: KitColors.or(Theme.sidebarPopupColor, "#333333")

            ColumnLayout {
                id: noticeColumn
                anchors.fill: parent
                anchors.margins: Responsive.responsiveWidth(4, 2)
                spacing: Responsive.responsiveHeight(1.5)

                BaseImage {
                    Layout.alignment: Qt.AlignHCenter
                    path: IconKeys.revision >= 0 ? IconKeys.named("loggedOut") : ""
                    widthFactor: 10
                    heightFactor: 10
                }
                BaseText {
                    Layout.fillWidth: true
                    text: "LOGOUT_TITLE"
                    textStyleType: TextStyleTypes.MediumTitle
                }
                BaseText {
                    Layout.fillWidth: true
                    text: "LOGOUT_ERROR_INVALID_TOKEN"
                    textStyleType: TextStyleTypes.MediumBody
                }
                ActionButton {
                    objectName: "closeNotice"
                    Layout.alignment: Qt.AlignHCenter
                    text: "CLOSE_TEXT"
                    action: () => { LoginViewModel.loggedOut = false; }
                }
            }
        }
    }
}
