pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// Text that wraps within its width, stops at `maxLines` and ends with an ellipsis ("clip" cuts instead).
// Clickable and placeholder texts have no line limit. `textAlign` "" means start.
Item {
    id: root

    property string text
    property var style: null
    property string textAlign: ""
    property var color: undefined
    property int fontWeight: -1
    property bool translated: true
    property bool underline: false
    property var replaceValues: []
    property var clickAction: null
    property bool capitalizeAll: false
    property bool capitalize: false
    property bool capitalizeAllWords: false
    property var textStyleType: undefined
    property int maxLines: 4
    property string overflow: "ellipsis"
    property string prefix: ""

    readonly property string shownText: label.text
    // The text as a screen reader reads it: plain, with its placeholder values filled in.
    readonly property string readText: helpers.readText
    readonly property alias lineCount: label.lineCount
    readonly property alias truncated: label.truncated
    readonly property alias font: label.font
    readonly property alias textColor: label.color

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    TextHelpers {
        id: helpers
        text: root.text
        translated: root.translated
        replaceValues: root.replaceValues
        clickAction: root.clickAction
        color: root.color
        style: root.style
        fontWeight: root.fontWeight
        underline: root.underline
        capitalize: root.capitalize
        capitalizeAll: root.capitalizeAll
        capitalizeAllWords: root.capitalizeAllWords
        textStyleType: root.textStyleType
        prefix: root.prefix
    }

    Text {
        id: label
        readonly property bool limited: !helpers.rich && !helpers.clickable
        // A label is read, not focused; a clickable one is read once, as its link.
        Accessible.name: helpers.readText
        Accessible.focusable: false
        Accessible.ignored: helpers.clickable && !helpers.rich
        width: root.width
        text: helpers.rich ? helpers.richText : helpers.plainText
        textFormat: helpers.rich ? Text.RichText : Text.PlainText
        font: helpers.font
        color: helpers.textColor
        linkColor: helpers.textColor
        lineHeight: helpers.lineHeight
        wrapMode: Text.Wrap
        maximumLineCount: label.limited ? root.maxLines : 2147483647
        elide: label.limited && root.overflow === "ellipsis" ? Text.ElideRight : Text.ElideNone
        clip: label.limited && root.overflow === "clip"
        horizontalAlignment: root.textAlign === "end" || root.textAlign === "right" ? Text.AlignRight
                           : root.textAlign === "center" ? Text.AlignHCenter
                           : root.textAlign === "justify" ? Text.AlignJustify : Text.AlignLeft
        onLinkActivated: link => helpers.activate(link)

        HoverHandler {
            enabled: helpers.rich
            cursorShape: label.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
        PressArea {
            enabled: helpers.clickable && !helpers.rich
            visible: enabled
            // Only a clickable text has a link; a plain one is read once, by its own node.
            Accessible.ignored: !enabled
            name: label.text
            role: Accessible.Link
            onActivated: KitActions.run(root.clickAction)
        }
    }
}
