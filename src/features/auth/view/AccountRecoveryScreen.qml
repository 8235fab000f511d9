pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Auth

// The account recovery screen ("/account-recovery"): one e-mail field that asks for a password-reset link.
BaseView {
    id: root

    property string screenName

    viewModelName: "AccountRecoveryViewModel"
    pageScaffold: true

    mobile: Component {
        Item {
            id: page

            function recover() {
                if (!form.customValidate())
                    return;
                AccountRecoveryViewModel.startSubmit();
            }

            FormBox {
                id: frame
                objectName: "formBox"
                anchors.fill: parent
                title: "request_reset_password_title"
                subtitle: "request_reset_password_subtitle"
                subtitleButtonText: "request_reset_password_support"
                subtitleAction: () => {
                    AccountRecoveryViewModel.contactSupport();
                    AuthNavigator.openHelp();
                }
                buttonText: "request_reset_password_button"
                pressAction: () => page.recover()
                buttonEnabled: AccountRecoveryViewModel.canRecover
                busy: root.busy

                mainImage: BaseImage {
                    objectName: "recoveryImage"
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                    path: IconKeys.revision >= 0 ? IconKeys.named("accountRecovery") : ""
                    widthFactor: 18
                    color: Theme.textColor
                }
                subtitleIcon: BaseImage {
                    path: IconKeys.revision >= 0 ? IconKeys.named("blueQuestion") : ""
                    widthFactor: 2.8
                    heightFactor: 2.8
                }
                formChild: SingleEmailForm {
                    id: form
                    objectName: "recoveryForm"
                    Layout.fillWidth: true
                    formBox: frame
                    canSubmit: () => AccountRecoveryViewModel.actionButtonPress()
                    initialEmail: AccountRecoveryViewModel.emailInput
                    onEmailEdited: text => AccountRecoveryViewModel.emailInput = text
                }
                bottomChild: EmailRequestBackLinks {
                    Layout.fillWidth: true
                }
            }
        }
    }
}
