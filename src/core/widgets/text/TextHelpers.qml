pragma ComponentBehavior: Bound
import QtQuick
import Mirvex.Core

// What a text primitive draws: the plain text (translated, cut, capitalised) or, with placeholder values, rich
// text whose every value is escaped by RichTextBuilder and whose clickable pieces link by index only. Outside
// texts therefore never render as markup. `style` is a map merged over the named style: pixelSize, family,
// weight, color, italic, letterSpacing, lineHeight.
QtObject {
    id: helpers

    property string text
    // Every text component says whether its text is a key. Until it does, nothing is looked up: a default of true
    // would look the still empty text up in the translation table, which loads it before the first frame.
    property bool translated: false
    property var replaceValues: []
    property var clickAction: null
    property var color: undefined
    property var style: null
    property int fontWeight: -1
    property bool underline: false
    property bool capitalize: false
    property bool capitalizeAll: false
    property bool capitalizeAllWords: false
    property var textStyleType: undefined
    property int maxLength: 300000
    // Put before the finished text (list bullets).
    property string prefix: ""

    readonly property bool clickable: typeof helpers.clickAction === "function"
    readonly property bool rich: helpers.replaceValues !== undefined && helpers.replaceValues !== null
                                 && helpers.replaceValues.length > 0
    // largeBody by default, mediumBody on tablet and desktop.
    readonly property int effectiveStyleType: helpers.hasStyleType ? helpers.textStyleType
                                                                  : (Responsive.isMobile ? TextStyleTypes.LargeBody
                                                                                         : TextStyleTypes.MediumBody)
    readonly property bool hasStyleType: helpers.textStyleType !== undefined && helpers.textStyleType !== null

    readonly property font font: {
        const s = helpers.style || {};
        const f = TextStyles.font(helpers.effectiveStyleType, Responsive.windowWidth, Responsive.windowHeight,
                                  helpers.fontWeight > 0 ? helpers.fontWeight : (s.weight || -1));
        return Qt.font({
            family: s.family || f.family,
            pixelSize: s.pixelSize ? Math.max(1, Math.round(s.pixelSize)) : f.pixelSize,
            weight: f.weight,
            italic: !!s.italic,
            letterSpacing: s.letterSpacing || 0,
            underline: helpers.underline
        });
    }
    readonly property real lineHeight: (helpers.style && helpers.style.lineHeight) ? helpers.style.lineHeight : 1.0

    // Component colour, then the style's, then the highlight for clickable text, then the named style's.
    readonly property color textColor: {
        if (helpers.isColor(helpers.color))
            return helpers.color;
        if (helpers.style && helpers.isColor(helpers.style.color))
            return helpers.style.color;
        if (helpers.clickable && helpers.isColor(Theme.highlightColor))
            return Theme.highlightColor;
        return helpers.styleColor(helpers.effectiveStyleType);
    }

    readonly property string plainText: RichTextBuilder.normalize(helpers.prefix + helpers.translate(helpers.text, helpers.translated),
                                                                  helpers.maxLength, helpers.capitalizeAllWords,
                                                                  helpers.capitalize, helpers.capitalizeAll)
    readonly property var segments: helpers.rich
                                    ? RichTextBuilder.segments(helpers.translate(helpers.text, helpers.translated),
                                                               helpers.replaceValues)
                                    : []
    readonly property string richText: helpers.rich ? helpers.buildRich(helpers.segments) : ""
    // What a screen reader reads: the plain text with its placeholder values filled in.
    readonly property string readText: helpers.rich
                                       ? helpers.segments.map(seg => RichTextBuilder.segmentText(
                                                                  helpers.translate(seg.value, !!seg.translate),
                                                                  helpers.capitalizeAll,
                                                                  helpers.capitalizeAllWords)).join("")
                                       : helpers.plainText
    // The action of each span: the value's own onTap, else the component's click action.
    readonly property var spanActions: helpers.segments.map(seg => {
        const value = seg.valueIndex >= 0 ? helpers.replaceValues[seg.valueIndex] : null;
        return value && typeof value.onTap === "function" ? value.onTap : helpers.clickAction;
    })

    function isColor(c: var): bool {
        return c !== undefined && c !== null && c !== "" && c.valid !== false;
    }

    function styleColor(type: int): var {
        const c = TextStyles.secondaryColor(type) ? Theme.inactiveTextColor : Theme.textColor;
        if (helpers.isColor(c))
            return c;
        return Theme.isLight ? "#000000" : "#ffffff";
    }

    function translate(key: string, translate: bool): string {
        if (!translate)
            return key;
        void Translations.revision;
        return Translations.tr(key);
    }

    function buildRich(segs: var): string {
        const spans = [];
        const rtl = Translations.isRightToLeft;
        let carried = 0; // characters of this segment already drawn inside the value before it
        for (let i = 0; i < segs.length; ++i) {
            const seg = segs[i];
            const value = seg.valueIndex >= 0 ? helpers.replaceValues[seg.valueIndex] : null;
            const shown = RichTextBuilder.segmentText(helpers.translate(seg.value, !!seg.translate),
                                                      helpers.capitalizeAll, helpers.capitalizeAllWords)
                          .substring(carried);
            carried = 0;
            let text = shown;
            if (value && shown.length > 0 && rtl) {
                // A filled value keeps its own direction inside right-to-left text, with the percent sign that
                // follows it (see LanguageHelpers::tr).
                const next = i + 1 < segs.length && segs[i + 1].valueIndex < 0 ? String(segs[i + 1].value) : "";
                const percent = next.length > 0 && (next[0] === "%" || next[0] === "\u066A") ? next[0] : "";
                text = "\u2068" + shown + percent + "\u2069";
                carried = percent.length;
            }
            const span = { text: text };
            const segStyle = value ? value.style : undefined;
            if (segStyle) {
                span.color = segStyle.color;
                span.fontFamily = segStyle.family;
                span.pixelSize = segStyle.pixelSize;
                span.weight = segStyle.weight;
                span.underline = !!segStyle.underline;
            } else {
                if (value && helpers.isColor(value.color))
                    span.color = value.color;
                else if (helpers.isColor(helpers.color))
                    span.color = helpers.color;
                span.underline = (value && value.underline !== undefined) ? !!value.underline : helpers.underline;
            }
            const onTap = value && typeof value.onTap === "function" ? value.onTap : null;
            span.clickable = onTap !== null || helpers.clickable;
            spans.push(span);
        }
        return RichTextBuilder.build(spans);
    }

    // Runs the action of a link made by buildRich; anything else is ignored.
    function activate(link: string): void {
        const index = RichTextBuilder.linkIndex(link);
        if (index < 0 || index >= helpers.spanActions.length)
            return;
        const action = helpers.spanActions[index];
        if (typeof action === "function")
            action();
    }
}
