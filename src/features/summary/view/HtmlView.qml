pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.Summary

// An HTML text from the exchange, drawn by our own blocks: paragraphs with their links, and each list item as a
// bullet of at most three lines. Links open only when their scheme is allowed; nothing is fetched or run.
ColumnLayout {
    id: root

    property string html: ""
    // Colours of the text and of its links; undefined keeps the theme's text colour and the highlight colour.
    property var textColor: undefined
    property var linkColor: undefined
    readonly property color shownText: root.textColor !== undefined ? root.textColor
                                                                     : KitColors.or(Theme.textColor, "white")
    readonly property color shownLink: root.linkColor !== undefined ? root.linkColor
                                                                     : KitColors.or(Theme.highlightColor, "#3d8bfd")
    readonly property alias blocks: model

    spacing: Responsive.heightUnit

    HtmlBlocksModel {
        id: model
        html: root.html
    }
    Repeater {
        model: model
        delegate: Text {
            id: block
            required property string kind
            required property string content
            required property int index
            objectName: "htmlBlock" + block.index
            Layout.fillWidth: true
            text: block.kind === "bullet" ? "•  " + block.content : block.content
            textFormat: block.kind === "bullet" ? Text.PlainText : Text.StyledText
            wrapMode: Text.Wrap
            maximumLineCount: block.kind === "bullet" ? 3 : 1000
            elide: Text.ElideRight
            color: block.kind === "bullet" ? KitColors.or(Theme.inactiveTextColor, "grey") : root.shownText
            linkColor: root.shownLink
            font: TextStyles.font(TextStyleTypes.SmallBody, Responsive.windowWidth, Responsive.windowHeight)
            activeFocusOnTab: block.kind !== "bullet" && block.content.indexOf("<a ") >= 0
            Accessible.role: Accessible.StaticText
            Accessible.name: block.kind === "bullet" ? "•  " + block.content : block.content.replace(/<[^>]*>/g, "")
            onLinkActivated: link => SummaryLinks.openHtmlLink(link)
            Keys.onReturnPressed: {
                const m = block.content.match(/href="([^"]*)"/);
                if (m)
                    SummaryLinks.openHtmlLink(m[1].replace(/&amp;/g, "&"));
            }
            HoverHandler {
                cursorShape: block.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
            FocusMark {
                target: block
            }
        }
    }
}
