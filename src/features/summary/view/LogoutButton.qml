import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Summary

// The sign-out text button of the account level card, also placed on the phone's settings page. It only asks: the
// confirmation signs out when accepted.
BaseTextButton {
    objectName: "signOutButton"
    text: "signout"
    capitalizeAll: true
    color: Theme.highlightColor
    textStyleType: TextStyleTypes.SmallBody
    pressedAction: () => SummaryNavigation.confirmSignOut()
}
