/*
 * Turns strings, templates and span maps into what a text item draws. In segments(), the index of
 * each value travels through the template replacement as its style, and is then used to copy the
 * caller's map back onto the filled piece. build() reads its strings from "text" while segments()
 * writes "value", so segment maps need a "text" entry before they can be rendered. build() and
 * linkIndex() share one prefix, which lets a clicked link be traced back to its span.
 */
#include "rich_text_builder.h"

#include "core/helpers/string_extensions.h"
#include "core/managers/localisation/replace_value.h"

#include <QColor>
#include <QJSEngine>

namespace mirvex {

namespace {

const QString kLinkPrefix = QStringLiteral("seg:");

// A missing, null or unconvertible colour gives an empty text, and build() then leaves the
// property out. HexRgb drops the alpha channel, so a half-transparent red still becomes "#ff0000".
QString cssColor(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QColor c = value.value<QColor>();
    if (!c.isValid())
        return {};
    return c.name(QColor::HexRgb);
}

} // namespace

RichTextBuilder::RichTextBuilder(QObject* parent) : QObject(parent) {}

RichTextBuilder* RichTextBuilder::create(QQmlEngine*, QJSEngine*)
{
    static RichTextBuilder builder;
    // The instance has static storage, so the QML engine must not take ownership and delete it.
    QJSEngine::setObjectOwnership(&builder, QJSEngine::CppOwnership);
    return &builder;
}

QString RichTextBuilder::normalize(const QString& text, int maxLength, bool capitalizeAllWords, bool capitalize,
                                   bool capitalizeAll)
{
    // A negative maxLength means no limit. The cut counts UTF-16 units and comes before the case
    // changes, so a letter whose upper case is longer can push the result past the limit.
    QString t = maxLength >= 0 && text.size() > maxLength ? text.left(maxLength) : text;
    if (capitalizeAllWords)
        t = mirvex::capitalizeAllWords(t);
    // Runs after the word pass and lower-cases everything behind the first character, so with both
    // flags "heLLo wORLD" ends as "Hello world".
    if (capitalize)
        t = mirvex::capitalize(t);
    if (capitalizeAll)
        t = t.toUpper();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

QString RichTextBuilder::segmentText(const QString& text, bool capitalizeAll, bool capitalizeAllWords)
{
    QString t = capitalizeAll ? text.toUpper() : text;
    if (capitalizeAllWords)
        t = mirvex::capitalizeAllWords(t);
    return t;
}

QVariantList RichTextBuilder::segments(const QString& templateText, const QVariantList& values)
{
    // Values are tagged with their index so each filled placeholder can be traced back to its entry.
    QList<ReplaceValue> tagged;
    tagged.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        ReplaceValue v;
        v.value = values.at(i).toMap().value(QStringLiteral("value")).toString();
        v.style = QVariant::fromValue(static_cast<int>(i));
        tagged << v;
    }
    QVariantList out;
    for (const ReplaceValue& seg : StringUtilLocalisation::replaceValues(templateText, tagged)) {
        // A piece without a valid style is literal text and gets -1, which also keeps it from
        // indexing into the values.
        const int index = seg.style.isValid() ? seg.style.toInt() : -1;
        QVariantMap m;
        if (index >= 0)
            m = values.at(index).toMap();
        // Inserted after the entry's map is copied, so the piece's text replaces the entry's own
        // "value".
        m.insert(QStringLiteral("value"), seg.value);
        m.insert(QStringLiteral("valueIndex"), index);
        out << m;
    }
    return out;
}

QString RichTextBuilder::escape(const QString& text)
{
    // Escaping has to come first, or the inserted "<br/>" would itself be escaped and shown as
    // text: "a<b", a line break and "c" give "a&lt;b<br/>c".
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
}

QString RichTextBuilder::build(const QVariantList& spans)
{
    QString html = QStringLiteral("<span style=\"white-space:pre\">");
    for (qsizetype i = 0; i < spans.size(); ++i) {
        const QVariantMap s = spans.at(i).toMap();
        QString style;
        const QString color = cssColor(s.value(QStringLiteral("color")));
        if (!color.isEmpty())
            style += QStringLiteral("color:%1;").arg(color);
        const bool underline = s.value(QStringLiteral("underline")).toBool();
        style += underline ? QStringLiteral("text-decoration:underline;") : QStringLiteral("text-decoration:none;");
        // The family name stands in single quotes inside a double-quoted attribute: single quotes
        // are removed, and double quotes are escaped so they can't end the attribute.
        const QString family = s.value(QStringLiteral("fontFamily")).toString();
        if (!family.isEmpty())
            style += QStringLiteral("font-family:'%1';").arg(QString(family).remove(QLatin1Char('\'')).toHtmlEscaped());
        const int px = s.value(QStringLiteral("pixelSize")).toInt();
        if (px > 0)
            style += QStringLiteral("font-size:%1px;").arg(px);
        const int weight = s.value(QStringLiteral("weight")).toInt();
        if (weight > 0)
            style += QStringLiteral("font-weight:%1;").arg(weight);
        const QString text = escape(s.value(QStringLiteral("text")).toString());
        // Style and text are filled by one arg() call, so a "%4" occurring in the style is not
        // taken for the text's place.
        if (s.value(QStringLiteral("clickable")).toBool())
            html += QStringLiteral("<a href=\"%1%2\" style=\"%3\">%4</a>").arg(kLinkPrefix).arg(i).arg(style, text);
        else
            html += QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text);
    }
    html += QStringLiteral("</span>");
    return html;
}

int RichTextBuilder::linkIndex(const QString& link)
{
    if (!link.startsWith(kLinkPrefix))
        return -1;
    // "seg:12" gives 12, while "seg:", "seg:x" and "seg:-1" give -1. The number of spans is not
    // known here, so the caller has to check the upper bound.
    bool ok = false;
    const int index = link.mid(kLinkPrefix.size()).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

} // namespace mirvex
