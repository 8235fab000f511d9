import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The column title of an account list: bold, in the inactive text colour, translated unless told otherwise.
BaseText {
    textAlign: "start"
    textStyleType: TextStyleTypes.LargeLabel
    fontWeight: Font.Bold
    color: Theme.inactiveTextColor
}
