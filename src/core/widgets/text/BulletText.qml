import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// A list item: a bullet, two spaces and the finished item text.
BaseText {
    translated: false
    textAlign: "start"
    prefix: "•  "
    textStyleType: TextStyleTypes.LargeLabel
    style: ({ lineHeight: 1.7 })
}
