pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core
import Mirvex.Widgets

// One line of text that never wraps (except at line breaks in the text) and shrinks uniformly, never grows, to fit
// the space it is given. `text` is a translation key unless `translated` is false. `textAlign` is one of "start",
// "end", "left", "right", "center", "justify": only start and end move the text to a side.
Item {
    id: root

    property string text
    property var style: null
    property string textAlign: "center"
    property var color: undefined
    property int fontWeight: -1
    property bool translated: true
    property bool underline: false
    property var replaceValues: []
    // Makes the text clickable (hand cursor); a function without arguments.
    property var clickAction: null
    property bool capitalizeAll: false
    property bool capitalize: false
    property bool capitalizeAllWords: false
    property var textStyleType: undefined
    property string prefix: ""
    // What a reader calls a clickable text where its words alone do not tell rows apart ("DEPOSIT BTC").
    property string accessibleName: ""

    readonly property string shownText: label.text
    // The text as a screen reader reads it: plain, with its placeholder values filled in.
    readonly property string readText: helpers.readText
    readonly property bool isRich: helpers.rich
    readonly property real fitScale: {
        const iw = label.implicitWidth, ih = label.implicitHeight;
        let s = 1;
        if (root.width > 0 && iw > root.width)
            s = Math.min(s, root.width / iw);
        if (root.height > 0 && ih > root.height)
            s = Math.min(s, root.height / ih);
        return s;
    }
    readonly property alias font: label.font
    readonly property alias textColor: label.color
    readonly property alias lineCount: label.lineCount

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    // A clickable plain text is a link for the keyboard and for screen readers: its press area is the control.
    readonly property bool pressable: helpers.clickable && !helpers.rich
    // A label is read, not focused; a clickable one is read once, as its link.
    Accessible.role: Accessible.StaticText
    Accessible.name: helpers.readText
    Accessible.focusable: false
    Accessible.ignored: root.pressable

    function press() {
        if (root.pressable && root.enabled)
            KitActions.run(root.clickAction);
    }

    FocusMark {
        target: root
        shown: pressArea.activeFocus
    }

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
        maxLength: 90000000
    }

    Text {
        id: label
        // Read once, through the component's own node.
        Accessible.ignored: true
        text: helpers.rich ? helpers.richText : helpers.plainText
        textFormat: helpers.rich ? Text.RichText : Text.PlainText
        font: helpers.font
        color: helpers.textColor
        linkColor: helpers.textColor
        lineHeight: helpers.lineHeight
        wrapMode: Text.NoWrap
        horizontalAlignment: root.textAlign === "end" || root.textAlign === "right" ? Text.AlignRight
                           : root.textAlign === "start" || root.textAlign === "left" ? Text.AlignLeft
                           : root.textAlign === "justify" ? Text.AlignJustify : Text.AlignHCenter
        transformOrigin: Item.TopLeft
        scale: root.fitScale
        x: root.textAlign === "start" ? 0
         : root.textAlign === "end" ? root.width - label.implicitWidth * root.fitScale
         : (root.width - label.implicitWidth * root.fitScale) / 2
        y: (root.height - label.implicitHeight * root.fitScale) / 2
        onLinkActivated: link => helpers.activate(link)

        HoverHandler {
            enabled: helpers.rich
            cursorShape: label.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
        MouseArea {
            id: pressArea
            objectName: "pressArea"
            anchors.fill: parent
            enabled: root.pressable
            visible: enabled
            cursorShape: Qt.PointingHandCursor
            onClicked: root.press()
            activeFocusOnTab: pressArea.visible || pressArea.activeFocus
            // Only a clickable text has a link; a plain one is read once, by its own node.
            Accessible.ignored: !root.pressable
            Accessible.role: Accessible.Link
            Accessible.name: root.accessibleName !== "" ? root.accessibleName : helpers.readText
            Accessible.focusable: true
            Accessible.onPressAction: root.press()
            Keys.onSpacePressed: event => { event.accepted = true; root.press(); }
            Keys.onReturnPressed: event => { event.accepted = true; root.press(); }
            Keys.onEnterPressed: event => { event.accepted = true; root.press(); }
        }
    }
}
