pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Auth

// The request-e-mail screen ("/request-email"): one e-mail field that asks for the verification e-mail again.
Item {
    id: root

    property string screenName

    Component.onCompleted: RequestEmailViewModel.initView()
    Component.onDestruction: RequestEmailViewModel.disposeView()

    function resend() {
        if (!form.customValidate())
            return;
        RequestEmailViewModel.startSubmit();
    }

    Rectangle {
        anchors.fill: parent
        color: KitColors.or(Theme.baseBackgroundColor, "#202020")
    }

    FormBox {
        id: frame
        objectName: "formBox"
        anchors.fill: parent
        title: "verification_email_request_title"
        buttonText: "verification_email_request_button"
        pressAction: () => root.resend()
        buttonEnabled: RequestEmailViewModel.canResend
        busy: RequestEmailViewModel.busy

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
