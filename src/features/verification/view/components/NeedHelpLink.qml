pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Verification

// The account pages' need-help link: the underlined capitalised text opens the helpful-resources dialog; the
// question mark beside it is only a picture.
RowLayout {
    id: root

    spacing: Responsive.responsiveWidth(1)

    BaseTextButton {
        objectName: "needHelp"
        text: "need_help_text"
        underline: true
        capitalizeAll: true
        textStyleType: TextStyleTypes.LargeLabel
        pressedAction: () => VerificationPageActions.openHelp()
    }
    BaseImage {
        path: IconKeys.revision >= 0 ? IconKeys.named("questionMark") : ""
        widthFactor: 2.3
        color: Theme.highlightColor
    }
}
