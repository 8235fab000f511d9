import QtQuick
import Mirvex.Widgets

// A wrapping list item: a bullet, two spaces and the finished item text.
NotFittedText {
    translated: false
    textAlign: "start"
    prefix: "•  "
    maxLines: 3
}
