pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Auth

// The two links under the one-field e-mail screens: back to sign-in and on to sign-up, each to the page already
// in the stack, or as the new root when there is none.
AuthNavigatorTexts {
    firstText: "sign_up_have_account"
    firstButtonText: "sign_up_goto_login"
    firstAction: () => AuthNavigator.popUntil("/login")
    secondText: "login_no_account"
    secondButtonText: "login_create_account"
    secondAction: () => AuthNavigator.popUntil("/signup")
}
