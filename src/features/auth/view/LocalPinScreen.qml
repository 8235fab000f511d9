pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Dialogs
import Mirvex.Auth

// The PIN screen ("/local-pin"): four digits resume the stored session without the password.
BaseView {
    id: root

    property string screenName

    viewModelName: "LocalPinViewModel"
    pageScaffold: true

    mobile: Component {
        Item {
            id: page

            FormBox {
                id: frame
                objectName: "formBox"
                anchors.fill: parent
                title: "Enter the Pin"
                translateTitle: false
                buttonText: "login_text"
                pressAction: () => LocalPinViewModel.startLogin()
                busy: root.busy
                buttonEnabled: LocalPinViewModel.canUnlock

                mainImage: BaseLogo {
                    objectName: "logo"
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                }
                formChild: [
                    CustomPinField {
                        id: pinField
                        objectName: "pinField"
                        Layout.fillWidth: true
                        Layout.preferredHeight: implicitHeight
                        Layout.topMargin: Responsive.sizedHeight(Responsive.Low)
                        Layout.bottomMargin: Responsive.sizedHeight(Responsive.Low)
                        forceErrorState: LocalPinViewModel.errorText !== ""
                        text: LocalPinViewModel.pin
                        onTextChanged: LocalPinViewModel.pin = pinField.text
                    },
                    BaseText {
                        objectName: "pinError"
                        visible: LocalPinViewModel.errorText !== ""
                        Layout.fillWidth: true
                        Layout.preferredHeight: implicitHeight
                        text: LocalPinViewModel.errorText
                        translated: false
                        color: Theme.errorTextColor
                        textStyleType: TextStyleTypes.MediumBody
                    }
                ]
                bottomChild: Item {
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
            }
        }
    }
}
