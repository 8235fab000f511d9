import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Summary

// "< Go back": the previous summary sub-screen.
BaseText {
    objectName: "goBackText"
    text: "user_verification_go_back"
    prefix: "< "
    textStyleType: TextStyleTypes.SmallBody
    clickAction: () => SummaryViewModel.goBack()
}
