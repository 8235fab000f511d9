import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// The value of an account list cell: shown as it came (never translated, drawn as plain text), up to six lines.
NotFittedText {
    translated: false
    textStyleType: TextStyleTypes.LargeLabel
    maxLines: 6
}
