pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Auth

// The request-e-mail screen ("/request-email"): one e-mail field that asks for the verification e-mail again.
BaseView {
    id: root

    property string screenName

    viewModelName: "RequestEmailViewModel"
    pageScaffold: true

    mobile: Component {
        Item {
            id: page

            function resend() {
                if (!form.customValidate())
                    return;
                RequestEmailViewModel.startSubmit();
            }

            FormBox {
                id: frame
                objectName: "formBox"
                anchors.fill: parent
                title: "verification_email_request_title"
                buttonText: "verification_email_request_button"
                pressAction: () => page.resend()
                buttonEnabled: RequestEmailViewModel.canResend
                busy: root.busy

                mainImage: BaseLogo {
                    objectName: "logo"
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                }
                formChild: SingleEmailForm {
                    id: form
                    objectName: "requestEmailForm"
                    Layout.fillWidth: true
                    formBox: frame
                    canSubmit: () => RequestEmailViewModel.actionButtonPress()
                    initialEmail: RequestEmailViewModel.emailInput
                    onEmailEdited: text => RequestEmailViewModel.emailInput = text
                }
                bottomChild: EmailRequestBackLinks {
                    Layout.fillWidth: true
                }
            }
        }
    }
}
